/*
 * Connects the dialog's widgets to the stored options, the audio volumes and the window mode.
 * AssignObjects wires the sliders, OnBegin shows the current values and captures the back key, and
 * each click handler changes one setting and calls Show, which reads everything back, so the
 * buttons reflect the real state and not a local copy. Button names carry the meaning: a switch is
 * named after its key, a row button after a prefix plus its value. The back capture must be
 * released once, either on closing or on destruction.
 */
#include "ui/options/SettingsDialog.h"

#include <vector>

#include "core/AudioController.h"
#include "core/Master.h"
#include "core/PlayerOptions.h"
#include "engine/core/Entity.h"
#include "engine/core/Tr.h"
#include "engine/core/World.h"
#include "engine/platform/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/PictureWidget.h"

namespace lh {
namespace {

// Each key is also the name of its button. Full screen is absent because its state is read from
// the renderer, not from PlayerOptions.
constexpr const char* kSwitches[] = {PlayerOptions::kAutoCollectKey, PlayerOptions::kReducedMotionKey,
                                     PlayerOptions::kClearHighlightsKey};

/// The entities under `root` whose names start with `prefix`.
void FindByPrefix(Entity& root, const std::string& prefix, std::vector<Entity*>& out) {
  // Searches all depths, parents before their children. The pointers are borrowed from the tree,
  // so use them before it changes.
  for (const auto& child : root.Children()) {
    if (child->Name().rfind(prefix, 0) == 0) out.push_back(child.get());
    FindByPrefix(*child, prefix, out);
  }
}

}  // namespace

void SettingsDialog::Describe(ClassInfo<SettingsDialog>& c) {
  c.Inherit<DialogController>();
  c.Message("Switch_OnClick", &SettingsDialog::Switch_OnClick);
  c.Message("Language_OnClick", &SettingsDialog::Language_OnClick);
  c.Message("TextScale_OnClick", &SettingsDialog::TextScale_OnClick);
  c.Message("CloseButton_OnClick", &SettingsDialog::CloseButton_OnClick);
}

void SettingsDialog::AssignObjects() {
  Entity& self = GetEntity();
  auto wire = [&self](const char* name, void (AudioController::*set)(float), float AudioController::*volume) {
    Entity* e = Master::GetChildByName(&self, name);
    Slider* slider = e ? e->GetComponent<Slider>() : nullptr;
    if (!slider) return;
    // The value is set before onChange is attached, so showing the current volume does not call
    // the setter.
    if (const AudioController* audio = Master::Audio.Get()) slider->SetValue(audio->*volume);
    // Looks the audio controller up at each change, so the slider holds no pointer that could
    // outlive it.
    slider->onChange = [set](float value) {
      if (AudioController* audio = Master::Audio.Get()) (audio->*set)(value);
    };
  };
  wire("MusicSlider", &AudioController::SetMusicVolume, &AudioController::musicVolume);
  wire("SoundSlider", &AudioController::SetSoundVolume, &AudioController::soundVolume);
}

void SettingsDialog::OnBegin() {
  Show();
  // The callback holds `this`, so the capture must not outlast the dialog; the id is kept for
  // releasing it.
  if (auto* input = GetWorld().GetSystem<InputSystem>()) backCapture_ = input->CaptureBack([this] { CloseButton_OnClick(); });
}

void SettingsDialog::OnDestroy() {
  // Still set only when the dialog goes away without CloseButton_OnClick, for example when its
  // scene is unloaded.
  if (backCapture_ >= 0) {
    if (auto* input = GetWorld().GetSystem<InputSystem>()) input->ReleaseBack(backCapture_);
  }
  DialogController::OnDestroy();
}

bool SettingsDialog::SwitchIsOn(const std::string& name) const {
  if (name == kFullscreen) {
    const auto* render = GetWorld().GetSystem<RenderSystem>();
    // Without a renderer the switch reads as off.
    return render && render->IsFullscreen();
  }
  return PlayerOptions::Switch(GetWorld(), name.c_str());
}

void SettingsDialog::Show() {
  Entity& self = GetEntity();
  std::vector<const char*> names{kFullscreen};
  names.insert(names.end(), std::begin(kSwitches), std::end(kSwitches));
  for (const char* name : names) {
    Entity* button = Master::GetChildByName(&self, name);
    Entity* value = button ? Master::GetChildByName(button, "Value") : nullptr;
    if (Label* label = value ? value->GetComponent<Label>() : nullptr)
      label->SetText(Tr(SwitchIsOn(name) ? "settings.on" : "settings.off"));
  }
  const std::string language = PlayerOptions::Language(GetWorld());
  // With no language stored the name sought is "Language_-", which none of the language buttons
  // bears, so the whole row stays unlit.
  LightRow(kLanguagePrefix, language.empty() ? std::string("-") : language);
  LightRow(kTextScalePrefix, std::to_string(PlayerOptions::TextScale(GetWorld())));
}

void SettingsDialog::LightRow(const char* prefix, const std::string& chosen) {
  std::vector<Entity*> buttons;
  FindByPrefix(GetEntity(), prefix, buttons);
  for (Entity* button : buttons) {
    if (auto* look = button->GetComponent<PictureWidget>())
      look->SetSprite(button->Name() == prefix + chosen ? kChosenSprite : kOtherSprite);
  }
}

void SettingsDialog::Switch_OnClick(Entity* button) {
  if (!button || isClosing_) return;
  Master::PlaySoundButtonClick();
  World& world = GetWorld();
  if (button->Name() == kFullscreen) {
    if (auto* render = world.GetSystem<RenderSystem>()) render->ToggleFullscreen();
  } else {
    for (const char* key : kSwitches) {
      // Writes the opposite of the stored value. A name that is no known key changes nothing.
      if (button->Name() == key) PlayerOptions::SetSwitch(world, key, !PlayerOptions::Switch(world, key));
    }
  }
  Show();
}

void SettingsDialog::Language_OnClick(Entity* button) {
  if (!button || isClosing_) return;
  Master::PlaySoundButtonClick();
  // The name must begin with the prefix: cutting its 9 characters from "Language_de" leaves "de".
  // Only a code listed in kLanguages is stored.
  const std::string code = button->Name().substr(std::string(kLanguagePrefix).size());
  for (const char* known : PlayerOptions::kLanguages) {
    if (code == known) PlayerOptions::SetLanguage(GetWorld(), code);
  }
  // Also rewrites the On and Off captions, whose texts come through Tr.
  Show();
}

void SettingsDialog::TextScale_OnClick(Entity* button) {
  if (!button || isClosing_) return;
  Master::PlaySoundButtonClick();
  const std::string percent = button->Name().substr(std::string(kTextScalePrefix).size());
  for (const int scale : PlayerOptions::kTextScales) {
    // The sizes are compared as text, so the name is never parsed as a number and only a listed
    // size can be stored.
    if (percent == std::to_string(scale)) PlayerOptions::SetTextScale(GetWorld(), scale);
  }
  Show();
}

void SettingsDialog::CloseButton_OnClick() {
  if (isClosing_) return;
  // Set first, so a second click or a back press while the dialog is closing does not close it
  // twice; the other handlers test it too.
  isClosing_ = true;
  if (backCapture_ >= 0) {
    if (auto* input = GetWorld().GetSystem<InputSystem>()) input->ReleaseBack(backCapture_);
    // Marks the capture as released, so OnDestroy does not release it again.
    backCapture_ = -1;
  }
  Master::PlaySoundButtonClick();
  Close(nullptr);
}

}  // namespace lh
