/*
 * Shows the rating dialog unless the settings store holds a final answer, and frees the pointer
 * while it is open. RateAndReview saves the game's pointer state and Close restores it, so the
 * button handlers all go through Close. Rate and Never store an answer that stops later prompts;
 * Later stores nothing, so the next request asks again.
 */
#include "game/services/DesktopReviewProvider.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"
#include "engine/platform/Browser.h"
#include "game/services/AnalyticManager.h"
#include "game/services/ServiceSettings.h"

namespace {
engine::SettingsStore& Store() { return engine::SettingsStore::Main(); }
}  // namespace

void DesktopReviewProvider::StartInit() {
  // The dialog is part of the scene; nothing to prepare but a closed dialog.
  if (engine::SceneObject* shown = dialog.Get()) shown->SetActive(false);
}

void DesktopReviewProvider::RateAndReview() {
  // Sent before the stored answer is checked, so this event counts requests, not dialogs shown.
  SendAnalyticsEvent("start_rate_and_review_flow", "DesktopReviewProvider");
  const std::string answer = Store().GetString(ANSWER_KEY);
  if (answer == "rated" || answer == "never") return;  // asked and answered for good
  engine::SceneObject* shown = dialog.Get();
  if (!shown) {
    engine::Log::Error("DesktopReviewProvider on '", Name(), "': no rating dialog; the prompt is not shown");
    SendAnalyticsEvent("launch_review_error", "DesktopReviewProvider");
    return;
  }
  // Only when the dialog is closed: a second call while it is open would save the freed pointer as
  // the game's own.
  if (!shown->ActiveSelf()) {
    _gameLockState = engine::Input::LockState();
    _gameCursorVisible = engine::Input::CursorVisible();
    engine::Input::SetLockState(engine::CursorLockMode::None);
    engine::Input::SetCursorVisible(true);
  }
  shown->SetActive(true);
}

bool DesktopReviewProvider::IsShown() const {
  const engine::SceneObject* shown = dialog.Get();
  return shown && shown->ActiveSelf();
}

void DesktopReviewProvider::Rate(int stars) {
  // Out-of-range values are pulled in: 0 is stored as 1 and 9 as 5.
  stars = std::clamp(stars, 1, 5);
  Store().SetString(ANSWER_KEY, "rated");
  Store().SetInt(STARS_KEY, stars);
  // Stored before the page is opened, so the prompt stays answered even if the page fails to open.
  Store().Save();
  Close();
  const std::string page = ServiceSettings::Instance().GetString("review_store_url");
  if (page.empty()) {
    engine::Log::Info("Review: rated ", stars, " stars; no store page address is set");
    return;
  }
  (OpenPage ? OpenPage : engine::OpenInBrowser)(page);
}

void DesktopReviewProvider::Later() { Close(); }

void DesktopReviewProvider::Never() {
  Store().SetString(ANSWER_KEY, "never");
  Store().Save();
  Close();
}

void DesktopReviewProvider::Close() {
  engine::SceneObject* shown = dialog.Get();
  // With the dialog already closed the pointer is left alone; restoring here would overwrite its
  // present state with an older one.
  if (!shown || !shown->ActiveSelf()) return;
  shown->SetActive(false);
  engine::Input::SetLockState(_gameLockState);
  engine::Input::SetCursorVisible(_gameCursorVisible);
}

void DesktopReviewProvider::Describe(engine::ClassBuilder<DesktopReviewProvider>& c) {
  c.Field("dialog", &DesktopReviewProvider::dialog)
      .Method("RateAndReview", &DesktopReviewProvider::RateAndReview)
      .Method("Rate", &DesktopReviewProvider::Rate)
      .Method("Later", &DesktopReviewProvider::Later)
      .Method("Never", &DesktopReviewProvider::Never)
      .Method("IsShown", &DesktopReviewProvider::IsShown);
}
