// The HUD's hint lines: the info line (short messages, timed hints), the grab
// and repair prompts, and on phones the interact button that stands for them.
#pragma once

#include <string>

class GameCanvas;

class HintLines {
 public:
  static constexpr double HINT_DELAY_SECONDS = 0.25;
  static constexpr double HINT_SHOWN_SECONDS = 3;

  explicit HintLines(GameCanvas& canvas) : _canvas(canvas) {}

  // A message stands for HINT_SHOWN_SECONDS: the interaction that said it, or the aim
  // that moves on, does not take it away before the player could read it.
  void ShowInfo(const std::string& message);
  // Empties the info line, unless a message still stands; on phones also hides the
  // interact button unless a box is held.
  void HideInfo();
  void ShowInteractButton();
  void HideInteractButton();       // unless a box is held (its button puts it down) or a keeper is offered
  void OfferKeeper(bool offered);  // the button stays while the look rests on a keeper to hand things to
  void ShowTimedHint(const std::string& text);
  void ShowGrabHint();
  void HideGrabHint();
  void ShowRepairHint();
  void HideRepairHint();

 private:
  bool MessageStands() const;

  GameCanvas& _canvas;
  double _messageUntil = 0;  // game time at which the info line's message may go
  bool _keeperOffered = false;
};
