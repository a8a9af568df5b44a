#pragma once
// The energy dialog: opens when the player wants to play without energy, or taps the energy "+" of
// the menu. It shows the energy missing to the cap and its gem price; its continue control goes on
// to whatever the player wanted (the level, the replay), and it carries the two refills: to the
// cap for gems, and one energy for a rewarded video.
//
// Opening arguments: none (the menu's "+"), {"GoToLevel", level index} (a level button), or
// {"ReplayScene"} (a replay from the battle). After a refill for gems, or the continue control, the
// level starts or the battle reloads behind the door transition; without arguments the dialog only
// closes. No energy is taken for the play here.
//
// Template (resources/Templates/UI/Dialogs/FillEnergyDialog.xml): a Panel above depth 48 and this
// component with its five `controlGroup` entries (entry 4 the continue control, entries 0..3 hidden
// on every opening); "GemValue" (the price label).

#include <functional>
#include <string>
#include <vector>

#include "core/GameRegistry.h"
#include "engine/core/ClassInfo.h"
#include "engine/core/Handle.h"
#include "ui/DialogController.h"

namespace lh {

class Entity;
class Label;

class FillEnergyDialog : public DialogController, public VideoRewardReceiver {
 public:
  static constexpr const char* kReplayScene = "ReplayScene";
  static constexpr const char* kGoToLevel = "GoToLevel";
  /// Entries of `controlGroup`; the one at kContinueControl is shown, the ones before it hidden.
  static constexpr int kControlCount = 5;
  static constexpr int kContinueControl = 4;

  /// The most recently opened energy dialog; the energy video reward delivers to it.
  static constexpr RegistryInterfaceSlot<FillEnergyDialog, VideoRewardReceiver, &GameRegistry::FillEnergy> mee{};

  /// Gem price of a full refill, computed when opened.
  int gemRequire = 0;
  /// Energy missing to the cap, computed when opened.
  int energyNeedToFill = 0;
  /// Shows `gemRequire`; the child "GemValue".
  Handle<Label> gemLabel;
  /// The arguments the dialog was opened with.
  std::vector<std::string> agruments;
  /// The five controls set in the template; entry 4 is the continue control.
  std::vector<Handle<Entity>> controlGroup;

  static void Describe(ClassInfo<FillEnergyDialog>& c);
  void AssignObjects() override;
  /// Keeps the arguments, prices the refill and shows the continue control. The close action is
  /// not kept.
  void OnOpen(const std::vector<std::string>& agruments, std::function<void()> onCloseComplete) override;

  /// Goes on without a refill, as a refill would.
  void ContinueButton_OnClick();
  /// Refills to the cap for `gemRequire` gems, then goes on; with too few gems it only closes.
  void UseGemButton_OnClick();
  /// Asks for a rewarded video paying one energy; the dialog stays open meanwhile.
  void InviteFriendButton_OnClick();
  /// The energy video paid: one energy (up to the cap), then the dialog closes with no follow-up.
  void GiveEnergy();
  void OnVideoReward() override { GiveEnergy(); }
  /// Closes; in a battle the game then returns to the menu.
  void CloseButton_OnClick();

 private:
  /// Closes the dialog and then starts the level or reloads the battle, as the arguments ask.
  void CloseAndContinue();
};

}  // namespace lh
