// WarningPanel: the transient warning, a HUD component of its own: a tinted line
// of good or bad news that closes by itself two seconds after the last warning; a
// new warning replaces the shown one. It hears the player's notices.
#pragma once

#include <string>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

class WarningPanel : public engine::Component {
 public:
  static constexpr double SHOWN_SECONDS = 2;  // game time

  engine::Ref<engine::SceneObject> Panel_WarningPanel;  // its first Text is the line, its Image the tint
  engine::Color color_positive{0.2f, 0.7f, 0.3f, 0.9f};
  engine::Color color_negative{0.8f, 0.2f, 0.2f, 0.9f};

  static void Describe(engine::ClassBuilder<WarningPanel>& c);

  void Awake() override;
  // Routines end with the panel's object switched off; what they were timing resumes here.
  void OnEnable() override;
  void Start() override;

  void Show(const std::string& text, bool isPositive);
  void Hide();

 private:
  // Once on again, a warning still up closes at the time it was given, or at once if that has passed.
  void ResumeClosing();
  void CloseAfter(double seconds);
  void TellIfProgressIsNotSaved();

  engine::RoutineId _closing = 0;  // the running auto-close routine
  double _closeAt = 0;             // game time at which the shown warning closes
};
