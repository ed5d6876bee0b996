#include "game/ads/OfferAmount.h"

#include <initializer_list>

int OfferAmount(int baseAmount, int videosWatched, int minutesPlayed) {
  int steps = 1 + videosWatched;
  for (int threshold : {10, 20, 30})
    if (minutesPlayed > threshold) ++steps;
  return baseAmount * steps;
}
