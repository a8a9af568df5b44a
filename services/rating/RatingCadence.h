#pragma once
// When the game asks the player for a rating: on every `every`-th completed level, until the
// player has answered yes once. A cadence of 0 or less means "never ask" (and divides by nothing).

namespace lh {

inline bool IsRatingDue(int timesLevelComplete, int every, bool answeredYes) {
  return !answeredYes && every > 0 && timesLevelComplete % every == 0;
}

}  // namespace lh
