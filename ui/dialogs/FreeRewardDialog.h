#pragma once
// The free-reward dialog: the free reward (gems and stars, claimed through a rewarded video) and
// the daily share reward, with a countdown refreshed every second until the free reward may be
// claimed again. "Get" closes the dialog and then asks for the video; the video's payout adds
// exactly `GemValReward` gems and `StarValReward` stars and redraws the dialog in `mee` if it
// still exists.
//
// Template (resources/Templates/UI/Dialogs/FreeRewardDialog.xml): a Panel above depth 48 and this
// component; "Button_GetRandomReward" with "ButtonGetStatusLabel", "Button_ShareFacebook", and the
// roots "RandomReward" and "ShareFacebookReward", each with "Title" and "Values" (holding
// "GemValueLabel" and "StarValueLabel").

#include <array>
#include <string>

#include "core/GameRegistry.h"
#include "engine/core/ClassInfo.h"
#include "engine/core/Handle.h"
#include "ui/DialogController.h"

namespace lh {

class Button;
class Entity;
class Label;

class FreeRewardDialog : public DialogController, public VideoRewardReceiver {
 public:
  /// The dialog whose "Get" was pressed last.
  static constexpr RegistryInterfaceSlot<FreeRewardDialog, VideoRewardReceiver, &GameRegistry::FreeReward> mee{};
  /// Gems and stars of the free reward on show; the video payout adds exactly these.
  static constexpr RegistryValue<int, &GameRegistry::GemValReward> GemValReward{};
  static constexpr RegistryValue<int, &GameRegistry::StarValReward> StarValReward{};

  Handle<Button> getRandomRewardButton;
  Handle<Label> getRandomRewardStatusLabel;
  Handle<Button> shareFacebookButton;
  Handle<Entity> randomRewardRoot;
  Handle<Entity> shareFacebookRewardRoot;
  Handle<Label> randomRewardGemLabel;
  Handle<Label> randomRewardStarLabel;
  Handle<Label> shareFacebookRewardGemLabel;
  Handle<Label> shareFacebookRewardStarLabel;
  Handle<Entity> valuesRandomReward;
  Handle<Entity> valuesShareFacebookReward;
  Handle<Label> titleRandomReward;
  Handle<Label> titleShareFacbookReward;
  /// {gems, stars} on show.
  std::array<int, 2> currentRandomReward{0, 0};
  std::array<int, 2> currentShareFacebookReward{0, 0};

  static void Describe(ClassInfo<FreeRewardDialog>& c);
  void AssignObjects() override;
  /// Shows both rewards, then checks the time at once and every second of game time.
  void OnBegin() override;

  /// Shows the free reward on offer and makes it the one the video pays.
  void SetRandomReward();
  void OnVideoReward() override { SetRandomReward(); }
  /// Shows the share reward on offer, unless it was taken today.
  void SetShareFacebookReward();
  /// The button look and the countdown "mm:ss" (or "Get"), and the share reward's state.
  void CheckTime();

  /// Claims the free reward through a rewarded video, once the dialog has closed.
  void GetRewardButton_OnClick();
  /// The share button has no action.
  void GetFacebookShareRewardButton_OnClick() {}

  /// The countdown text of `seconds` left: minutes ":" seconds, both with a leading "0" below ten
  /// (minutes only below 600 s), so 65 s gives "01:05" and 6000 s "100:00".
  static std::string CountdownText(int seconds);
};

}  // namespace lh
