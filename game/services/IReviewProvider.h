// The platform's review prompt, behind the review controller.
#pragma once

class IReviewProvider {
 public:
  virtual ~IReviewProvider() = default;
  virtual void StartInit() = 0;
  virtual void RateAndReview() = 0;
};
