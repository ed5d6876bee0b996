// The transient warning panel: a tinted line of good or bad news that closes by
// itself two seconds after the last warning; a new warning replaces the shown one.
#pragma once

#include <string>

class GameCanvas;

class WarningPanel {
 public:
  static constexpr double SHOWN_SECONDS = 2;  // game time

  explicit WarningPanel(GameCanvas& canvas) : _canvas(canvas) {}

  void Show(const std::string& text, bool isPositive);
  void Hide();
  // A canvas switched off loses its routines: once on again, a warning still up
  // closes at the time it was given, or at once if that has passed.
  void ResumeClosing();

 private:
  void CloseAfter(double seconds);

  GameCanvas& _canvas;
  double _closeAt = 0;  // game time at which the shown warning closes
};
