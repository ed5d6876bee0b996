/*
 * Looks up a review provider once at start and passes each later request for a prompt on to it.
 */
#include "game/services/ReviewController.h"

#include "engine/core/Log.h"

void ReviewController::Start() {
  _provider = Object().GetComponentInChildren<IReviewProvider>(true);
  if (!_provider) {
    engine::Log::Error("ReviewController on '", Name(), "': no review provider on it or below; no prompt is shown");
    return;
  }
  _provider->StartInit();
}

void ReviewController::RateAndReview() {
  // A call made before Start has run finds the pointer still null and is dropped.
  if (_provider) _provider->RateAndReview();
}

void ReviewController::Describe(engine::ClassBuilder<ReviewController>& c) {
  c.Method("RateAndReview", &ReviewController::RateAndReview);
}
