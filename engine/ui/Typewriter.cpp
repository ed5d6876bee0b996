/*
 * Shows a growing prefix of a line and later fades it out, as a small state machine stepped by
 * Update. Elapsed time becomes a letter count, which ShowLetters cuts at a UTF-8 boundary. Typing
 * and fading share _elapsed, so each start resets it. The Text is looked up again at each use
 * rather than kept between frames.
 */
#include "engine/ui/Typewriter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// UTF-8 continuation bytes have the form 10xxxxxx; any other byte begins a letter, so a two-byte
// letter counts once.
bool StartsLetter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

std::size_t CountLetters(const std::string& text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), StartsLetter));
}

// The bytes of the first `letters` UTF-8 letters.
std::size_t PrefixBytes(const std::string& text, std::size_t letters) {
  std::size_t at = 0;
  for (std::size_t seen = 0; at < text.size(); ++at) {
    // Stops at the start of the first letter not wanted, so no letter is split: for letters of 1,
    // 2 and 1 bytes, a count of 2 gives 3 bytes.
    if (StartsLetter(text[at]) && seen++ == letters) break;
  }
  return at;
}

}  // namespace

void Typewriter::Describe(ClassBuilder<Typewriter>& c) {
  c.Field("lettersPerSecond", &Typewriter::lettersPerSecond).Field("disappearDuration", &Typewriter::disappearDuration);
  c.State("line", &Typewriter::_line).State("isTyping", &Typewriter::IsTyping);
  c.State("isDisappearing", &Typewriter::IsDisappearing);
  c.Method("TypeOut", &Typewriter::TypeOut).Method("Disappear", &Typewriter::Disappear);
  c.Method("Finish", &Typewriter::Finish);
}

Text* Typewriter::TargetText() {
  Text* text = GetComponent<Text>();
  if (!text) Log::Error("Typewriter on '", Name(), "': no Text on the object; nothing is typed");
  return text;
}

void Typewriter::TypeOut(std::string line) {
  // Gives the text its own alpha back first; otherwise the new line would appear half faded.
  if (IsDisappearing()) EndFade();
  _line = std::move(line);
  _letterCount = CountLetters(_line);
  _elapsed = 0;
  _shown = 0;
  _phase = Phase::Idle;
  Text* text = TargetText();
  if (!text) return;
  text->SetText("");
  _phase = Phase::Typing;
  // The phase must already be Typing here, since Finish returns at once in any other phase.
  if (lettersPerSecond <= 0 || _letterCount == 0) Finish();
}

void Typewriter::Finish() {
  if (!IsTyping()) return;
  if (Text* text = TargetText()) ShowLetters(*text, _letterCount);
  _phase = Phase::Idle;
}

void Typewriter::Disappear() {
  Text* text = TargetText();
  if (!text) return;
  if (IsDisappearing()) return;  // the fade already runs; restarting it would flash the text back
  _alpha = text->color.a;
  _elapsed = 0;
  _phase = Phase::Disappearing;
  if (disappearDuration <= 0) EndFade();
}

void Typewriter::Update() {
  if (_phase == Phase::Idle) return;
  Text* text = TargetText();
  if (!text) {
    _phase = Phase::Idle;  // told once, not at every frame
    return;
  }
  _elapsed += Time::DeltaTime();
  if (IsTyping()) {
    // Counted from the total time, so fractions of a letter carry over between frames: at 30
    // letters a second, 0.05 s gives 1 letter and 0.1 s gives 3.
    const auto due = static_cast<std::size_t>(std::floor(_elapsed * lettersPerSecond));
    ShowLetters(*text, std::min(due, _letterCount));
    if (_shown >= _letterCount) _phase = Phase::Idle;
    return;
  }
  const double left = 1 - _elapsed / disappearDuration;
  if (left <= 0) {
    EndFade();
    return;
  }
  text->color.a = _alpha * static_cast<float>(left);
}

void Typewriter::ShowLetters(Text& text, std::size_t count) {
  // Most frames may add no letter; this spares them rebuilding the string.
  if (count == _shown) return;
  _shown = count;
  text.SetText(_line.substr(0, PrefixBytes(_line, count)));
}

void Typewriter::EndFade() {
  _phase = Phase::Idle;
  _shown = 0;
  if (Text* text = TargetText()) {
    text->SetText("");
    text->color.a = _alpha;
  }
}

}  // namespace engine
