// Typewriter: types a line into the Text on its object letter by letter (UTF-8
// letters, so Cyrillic types as well as Latin), and later makes it disappear by
// fading it out. Driven by game time in its per-frame step.
#pragma once

#include <cstddef>
#include <string>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

namespace engine {

class Text;

class Typewriter : public Component {
 public:
  float lettersPerSecond = 30;     // typing speed [Limit: > 0; 0 or less shows the line at once]
  float disappearDuration = 0.5f;  // seconds of the fade-out [Limit: >= 0; 0 clears at once]

  static void Describe(ClassBuilder<Typewriter>& c);

  // Starts typing `line` from its first letter; replaces whatever was typed or fading.
  void TypeOut(std::string line);
  // Fades the text out, then leaves it empty with its colour restored.
  void Disappear();
  // Shows the whole line at once (a tap that skips the typing).
  void Finish();

  bool IsTyping() const { return _phase == Phase::Typing; }
  bool IsDisappearing() const { return _phase == Phase::Disappearing; }
  const std::string& Line() const { return _line; }  // the whole line being typed

  void Update() override;

 private:
  enum class Phase { Idle, Typing, Disappearing };

  Text* TargetText();
  void ShowLetters(Text& text, std::size_t count);
  void EndFade();

  std::string _line;
  std::size_t _letterCount = 0;  // UTF-8 letters of _line
  std::size_t _shown = 0;
  double _elapsed = 0;
  float _alpha = 1;  // the text's own alpha, restored after a fade
  Phase _phase = Phase::Idle;
};

}  // namespace engine
