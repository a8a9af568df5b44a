/*
 * Runs the title screen from the messages its buttons send. OnCreate finds the two audio switches,
 * OnBegin starts the music and draws their crosses, and from then on clicks and the back key drive
 * the rest, with the clicked entity's name choosing the action. SetSettings reads the handles
 * OnCreate filled, so the lookup has to come first; it runs again after each toggle to keep the
 * crosses in step.
 */
#include "ui/menu/UIControllerFirstMenu.h"

#include "core/AudioController.h"
#include "core/Master.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/LinkOpener.h"
#include "services/ads/QfData.h"
#include "services/promotion/AppChecker.h"
#include "ui/menu/MenuAudio.h"

namespace lh {

void UIControllerFirstMenu::Describe(ClassInfo<UIControllerFirstMenu>& c) {
  c.Inherit<UIController>();
  c.Message("Button_OnClick", &UIControllerFirstMenu::Button_OnClick);
  c.Message("ToggleAudioSettingButton_OnClick", &UIControllerFirstMenu::ToggleAudioSettingButton_OnClick);
}

void UIControllerFirstMenu::OnCreate() {
  Entity* root = uiRoot.Get();
  soundTexture = Master::GetChildByName(root, "Sound");
  musicTexture = Master::GetChildByName(root, "Music");
  if (!soundTexture || !musicTexture) Log::Warning("title screen: no \"Sound\" or \"Music\" under \"UI Root\"");
}

void UIControllerFirstMenu::OnBegin() {
  // The menu's music carries on when the player comes back from the menu.
  if (AudioController* audio = Master::Audio.Get()) audio->PlayBackgroundMusic("bg_menu", 1, false);
  SetSettings();
}

void UIControllerFirstMenu::SetSettings() { MenuAudio::ShowCrosses(soundTexture.Get(), musicTexture.Get()); }

// A name that matches none of the branches still plays the click sound but does nothing more.
void UIControllerFirstMenu::Button_OnClick(Entity* button) {
  if (!button) return;
  Master::PlaySoundButtonClick();
  const std::string& name = button->Name();
  if (name == "Button_Play") {
    World& world = GetWorld();
    // The load runs later, behind the curtain, so the lambda holds the world and not this
    // controller.
    Transition([&world] { world.Scenes().LoadScene("Menu"); }, nullptr, kTransitionTime, kTransitionDelay);
  } else if (name == "Button_Rate") {
    OpenRatingPopup();
  } else if (name == "Button_More") {
    OpenMoreGames();
  } else if (name == "Button_Exit") {
    OpenExitDialog();
  }
}

void UIControllerFirstMenu::ToggleAudioSettingButton_OnClick(Entity* button) {
  Master::PlaySoundButtonClick();
  MenuAudio::Toggle(button);
  SetSettings();
}

void UIControllerFirstMenu::OpenRatingPopup() {
  // The Android path: the in-game rating popup held by the ad configuration.
  QfData* ads = QfData::mee.Get();
  // With no ad service there is no popup either, and the click ends in a log line.
  Entity* popup = ads ? ads->RateGameObj.Get() : nullptr;
  if (!popup) {
    Log::Info("title screen: no rating popup in this run");
    return;
  }
  popup->SetActive(true);
}

void UIControllerFirstMenu::OpenMoreGames() {
  // The Android path: when the first promoted game is already installed, the second one is shown.
  AppChecker* checker = AppChecker::mee.Get();
  // Without a checker this stays false, so the first promoted game's page is opened.
  const bool firstInstalled = checker && checker->IsAppInstalled(QfData::MenuAdUrl);
  LinkOpener::Open(GetWorld(), LinkOpener::StorePage(GetWorld(), firstInstalled ? QfData::MenuAd2Url : QfData::MenuAdUrl));
}

void UIControllerFirstMenu::OpenExitDialog() {
  ShowDialog(Dialog::ListDialogs::ExitGameDialog, 0.4f, {}, nullptr, nullptr, DialogController::ShowDialogType::FromTop,
             true, false, true);
}

}  // namespace lh
