#pragma once
// The single holder of the player's persistent progress: gems, stars, energy, play counters and
// the rating flag, kept in the protected preferences.

#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"

namespace lh {

class StatsController : public Component {
 public:
  bool isClickedRating = false;

  static void Describe(ClassInfo<StatsController>& c);
  void Awake() override;

  int TimesLevelComplete() const { return timesLevelComplete_; }
  void SetTimesLevelComplete(int value);

 private:
  void ReadData();
  int timesLevelComplete_ = 0;
};

}  // namespace lh
