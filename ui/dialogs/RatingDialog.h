#pragma once
// The dialog "RatingDialog": asks whether the player likes the game. Yes stops the rating cadence
// for good ("isClickedRating" = 1), brings up the in-game rating popup on its star page (on iOS the
// store page instead), then closes; the other button only closes. Either way the action given when
// the dialog was opened runs once it has closed. It opens on the rating cadence (RatingCadence).

#include <functional>

#include "engine/core/ClassInfo.h"
#include "ui/DialogController.h"

namespace lh {

class RatingDialog : public DialogController {
 public:
  /// Preferences key (plain integer) set to 1 by the yes button.
  static constexpr const char* kClickedRatingKey = "isClickedRating";

  RatingDialog() { isAutoPlaySound = false; }

  /// Opens the dialog when the rating cadence says so, else runs `actionAfterClose` at once.
  static void ShowIfDue(std::function<void()> actionAfterClose);

  static void Describe(ClassInfo<RatingDialog>& c);
  void OnOpen(const std::vector<std::string>& agruments, std::function<void()> onCloseComplete) override;

  void YesButton_OnClick();
};

}  // namespace lh
