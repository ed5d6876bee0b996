// The desktop's review prompt: the game's own rating dialog (stars, later, never).
// The answer is remembered, so a player who rated or said never is not asked
// again; only a rating given opens the store page, whose address is a setting.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/ClassRegistry.h"
#include "engine/input/Input.h"
#include "game/services/IReviewProvider.h"

class DesktopReviewProvider : public engine::Component, public IReviewProvider {
 public:
  static inline const std::string ANSWER_KEY = "review_answer";  // "rated" or "never"
  static inline const std::string STARS_KEY = "review_stars";

  engine::Ref<engine::SceneObject> dialog;
  // How the store page is opened: the browser; tests look instead.
  static inline std::function<bool(std::string_view)> OpenPage;

  void StartInit() override;
  void RateAndReview() override;
  // The dialog's buttons.
  void Rate(int stars);
  void Later();
  void Never();

  bool IsShown() const;

  static void Describe(engine::ClassBuilder<DesktopReviewProvider>& c);

 private:
  void Close();
  // The pointer as the game had it: the dialog frees it to reach its buttons.
  engine::CursorLockMode _gameLockState = engine::CursorLockMode::None;
  bool _gameCursorVisible = true;
};
