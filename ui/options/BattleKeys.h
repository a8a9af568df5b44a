#pragma once
// The desktop keys of the battle: 1 to 8 pick up the unit cards of the card bar from the left,
// Q, W and E the skill cards, as if a finger had gone down on them; the next click places what was
// picked up. Space pauses the battle and, in the pause dialog, resumes it (as the back button does
// in a battle). The mouse still does all of it; the keys only save the trip to the card bar.
//
// Lives on the battle's "UI Root".

#include <string>

#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"

namespace lh {

class BattleKeys : public Component {
 public:
  /// Keys of the unit cards, left to right, and of the skill cards, as SDL names them.
  static constexpr const char* kUnitKeys[] = {"1", "2", "3", "4", "5", "6", "7", "8"};
  static constexpr const char* kSkillKeys[] = {"Q", "W", "E"};
  static constexpr const char* kPauseKey = "Space";

  static void Describe(ClassInfo<BattleKeys>& c) {}
  void Update() override;

 private:
  /// A card of either bar is being dragged or carried.
  bool AnyCardTaken() const;
  void PickUpUnitCard(int index);
  void PickUpSkillCard(int index);
};

}  // namespace lh
