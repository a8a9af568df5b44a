#pragma once
// The map's two ways past the campaign, beside the level map: the daily challenge (open once level
// 10 is won) and the endless mode (open once level 15 is won). Under each a caption: the level that
// opens it while it is locked; for the daily challenge today's rule, or once today's is won the time
// to the next one; for the endless mode the best wave reached. A locked button or a daily challenge
// already won today does not start.
//
//   <Entity name="Modes"><ModeButtons/>
//     <Entity name="DailyButton">... <Button target=".." onClick="DailyButton_OnClick"/>
//       <Entity name="Caption"><Label/></Entity></Entity>
//     <Entity name="EndlessButton">... <Button target=".." onClick="EndlessButton_OnClick"/>
//       <Entity name="Caption"><Label/></Entity></Entity></Entity>

#include <string>

#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lh {

class Label;

class ModeButtons : public Component {
 public:
  static constexpr float kTransitionTime = 0.6f;
  static constexpr float kTransitionDelay = 0.2f;

  Handle<Label> dailyCaption;
  Handle<Label> endlessCaption;

  static void Describe(ClassInfo<ModeButtons>& c);
  void Awake() override;
  /// The captions follow the clock (the countdown) and the records.
  void Update() override;

  void DailyButton_OnClick();
  void EndlessButton_OnClick();

  /// The captions as they stand now.
  std::string DailyText();
  std::string EndlessText();
  bool DailyOpen() const;
  bool EndlessOpen() const;

 private:
  /// Today's date on the game's local clock.
  std::string Today();
  /// Loads the battle scene behind the curtain, or the energy dialog when no energy is left.
  void EnterBattle();
};

}  // namespace lh
