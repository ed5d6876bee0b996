// What a reward offer pays: its base amount, one more for every video of its kind
// already watched, and one more past each of 10, 20 and 30 minutes of play.
#pragma once

int OfferAmount(int baseAmount, int videosWatched, int minutesPlayed);
