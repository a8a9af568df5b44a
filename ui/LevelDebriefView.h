#pragma once
// The details view of the battle result: the "Details" button of the result dialog opens it over
// the dialog's frame in place of the stars, rewards and button bar, and its back button brings
// those back as they were. It shows what the battle's debrief counted: per unit kind placed (and
// per skill that hit, and the kills of nothing known) the placements, kills and damage dealt; the
// enemies that came closest to the left edge, an escaped one first and marked; the coins collected
// and missed; the battle time. The figures are taken when the view opens; the result dialog has
// stopped the game's time by then. Buttons respond only while the dialog's own buttons do.
//
// Template: the dialog's child "Details" with this component (always active, so that its buttons
// reach it), its hidden child "Content" holding the grid "Rows" (one row from kRowTemplate per
// line, with the labels "Name", "Placed", "Kills", "Damage"), the labels "Closest_1".."Closest_3",
// "Coins" and "Time", and the button "BackButton". The dialog's button bar holds "DetailsButton".

#include <array>
#include <string>
#include <vector>

#include "battle/BattleDebrief.h"
#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace lh {

class Entity;
class Grid;
class Label;
class LevelCompleteDialog;

class LevelDebriefView : public Component {
 public:
  static constexpr const char* kRowTemplate = "UI/Dialogs/DebriefRow";
  /// The dialog's parts the view stands in for while it is open.
  static constexpr std::array<const char*, 5> kCoveredParts{"StarPlaces", "RewardCaption", "StarReward", "GemReward",
                                                            "AllButtons"};
  static constexpr Color kEscapedColor{1, 0.45f, 0.4f, 1};

  Handle<Entity> content;
  Handle<Grid> rows;
  std::array<Handle<Label>, BattleDebrief::kClosestKept> closest;
  Handle<Label> coins;
  Handle<Label> time;

  static void Describe(ClassInfo<LevelDebriefView>& c);
  void Awake() override;

  /// "DetailsButton" message: fills the view with the figures now and shows it.
  void Open();
  /// "BackButton" message: hides the view and shows the dialog's parts as they were.
  void Back();
  bool IsOpen() const { return isOpen_; }

  /// Game seconds as the view writes them: "m:ss" (whole seconds, rounded down).
  static std::string TimeText(double seconds);
  /// Hit points as the view writes them: whole numbers, rounded to the nearest.
  static std::string DamageText(float damage);

 private:
  void Fill(const BattleDebrief::Figures& figures);
  void AddRow(const std::string& name, const std::string& placed, const std::string& kills, const std::string& damage);
  bool MayClick() const;
  LevelCompleteDialog* Dialog() const;

  bool isOpen_ = false;
  /// Whether each covered part was active when the view opened.
  std::array<bool, kCoveredParts.size()> coveredWasActive_{};
};

}  // namespace lh
