// ReviewController: the entry point for the review prompt; forwards to the
// platform's provider found on its object or below.
#pragma once

#include "engine/core/ClassRegistry.h"
#include "game/core/SingletonWithDestroy.h"
#include "game/services/IReviewProvider.h"

class ReviewController : public SingletonWithDestroy<ReviewController> {
 public:
  void Start() override;
  void RateAndReview();

  static void Describe(engine::ClassBuilder<ReviewController>& c);

 private:
  IReviewProvider* _provider = nullptr;
};
