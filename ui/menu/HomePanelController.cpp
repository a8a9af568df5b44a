/*
 * Fills the level map with buttons and keeps the panel's switches, alert icon and free reward
 * parts in step with the game's state. Awake looks up the parts, Start sets going the repeated
 * free reward check, and the OnOpen message rebuilds the buttons and offers tutorials. Update
 * holds the map between its ends, whether a drag or the glide begun by SetLevelButton moved it.
 * Parts are kept as handles and tested before use, so a missing one only disables what depends on
 * it.
 */
#include "ui/menu/HomePanelController.h"

#include <charconv>
#include <string>

#include "core/MoveObject.h"
#include "core/Master.h"
#include "data/LevelDataController.h"
#include "data/QuestDataController.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Panel.h"
#include "engine/ui/SpringMover.h"
#include "progress/FreeRewardController.h"
#include "progress/StatsController.h"
#include "progress/TutorialCalls.h"
#include "ui/UIController.h"
#include "ui/menu/LevelButton.h"
#include "ui/menu/MenuAudio.h"

namespace lh {
namespace {

// Missing level data counts as no level reached, so the callers need no check of their own.
int LastLevel() {
  const LevelDataController* levels = Master::LevelData.Get();
  return levels ? levels->lastLevel : 0;
}

Handle<Entity> FindPart(Entity& panel, const char* name) {
  Entity* e = Master::GetChildByName(&panel, name);
  if (!e) Log::Warning(std::string("home panel: no \"") + name + "\"");
  return e;
}

/// The level number a slot is named for, or 0 when its name is not a number.
int SlotLevel(const Entity& slot) {
  int level = 0;
  const std::string& name = slot.Name();
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), level);
  // The whole name has to be used up: "12" gives 12, while "12a" stops at the "a" and gives 0, as
  // does an empty name.
  return error == std::errc() && end == name.data() + name.size() ? level : 0;
}

}  // namespace

void HomePanelController::Describe(ClassInfo<HomePanelController>& c) {
  c.Message("OnOpen", &HomePanelController::OnOpen);
  c.Message("FreeRewardButton_OnClick", &HomePanelController::FreeRewardButton_OnClick);
  c.Message("ToggleAudioSettingButton_OnClick", &HomePanelController::ToggleAudioSettingButton_OnClick);
}

void HomePanelController::Awake() {
  Entity& self = GetEntity();
  levelButtons = FindPart(self, "LevelButtons");
  levelSelectPanel = FindPart(self, "LevelSelect");
  freeReward = FindPart(self, "FreeReward");
  freeRewardTitle = FindPart(self, "FreeRewardTitle");
  soundTexture = FindPart(self, "Sound");
  musicTexture = FindPart(self, "Music");
  alertQuestCompleteIcon = FindPart(self, "AlertQuestCompleteIcon");
}

void HomePanelController::Start() {
  // Called directly as well, so the button and caption are right from the start and do not depend
  // on the timer's first run.
  CheckFreeReward();
  GetWorld().GetScheduler().Repeat(*this, "CheckFreeReward", kFreeRewardCheckTime, kFreeRewardCheckTime,
                                   [this] { CheckFreeReward(); });
}

void HomePanelController::Update() { ClampMap(); }

void HomePanelController::OnOpen() {
  SetSettings();
  SetLevelButton();
  CheckAlertQuestComplete();
  // The first battle's tutorial comes before every other one.
  if (TutorialCalls::CheckAndStartTutorial(TutorialCalls::BuildUnitInGameplay)) return;
  // Missing stats rule out only the upgrade tutorial; the free reward one below is still
  // considered.
  const StatsController* stats = Master::Stats.Get();
  if (stats && stats->Star() >= kStarsForUpgradeTutorial)
    TutorialCalls::CheckAndStartTutorial(TutorialCalls::UpgradeStatsOfUnit);
  // Asked after the upgrade check, so a tutorial that has just started there keeps this one from
  // starting on top of it.
  if (!TutorialCalls::IsDoingTutorial() && LastLevel() >= FreeRewardController::levelCanGetFreeReward)
    TutorialCalls::CheckAndStartTutorial(TutorialCalls::GetFreeReward);
}

void HomePanelController::SetLevelButton() {
  Entity* slots = levelButtons.Get();
  if (!slots) return;
  World& world = GetWorld();
  const Template* buttonTemplate = Master::GetTemplateByPath(kLevelButtonTemplate);
  if (!buttonTemplate) {
    Log::Warning(std::string("home panel: no template ") + kLevelButtonTemplate);
    return;
  }
  const int nextLevel = LastLevel() + 1;
  // Stays 0 when no slot carries the next level's number, for instance after the map's last level;
  // the glide then heads for the start of the map.
  float nextSlotX = 0;
  for (const auto& child : slots->Children()) {
    Entity& slot = *child;
    if (slot.IsDestroyed()) continue;
    // The previous visit's button goes now, so the new one is the slot's only child.
    if (slot.ChildCount() > 0) world.DestroyNow(slot.Child(0));
    const int level = SlotLevel(slot);
    Entity* made = world.Instantiate(*buttonTemplate, &slot);
    if (!made) continue;
    made->SetName("LevelSelect_" + std::to_string(level));
    if (LevelButton* button = made->GetComponent<LevelButton>()) button->SetAttribute(level);
    // With 14 as the last level, the slot named "15" supplies the position for the glide below.
    if (level == nextLevel) nextSlotX = slot.LocalPosition().x;
  }
  // Below level 12 the map is left where it is.
  if (LastLevel() >= kLevelToGlide) {
    // The map moves opposite to the slot: a slot at x 900 sends it to -900. A slot at 2500 would
    // ask for -2500, which ClampMap cuts short at -2320.
    if (Entity* map = levelSelectPanel.Get()) SpringMover::Begin(*map, {-nextSlotX, 0}, kGlideStrength);
  }
}

void HomePanelController::ClampMap() {
  Entity* map = levelSelectPanel.Get();
  if (!map) return;
  const float x = map->LocalPosition().x;
  // The allowed range is -2320 to 0, ends included, and inside it neither the map nor the mover is
  // touched.
  if (x <= 0 && x >= kMapEndX) return;
  const bool pastStart = x > 0;
  // A map at 15 goes back to 0 and one at -2400 to -2320; y is set to 0 as well.
  map->SetLocalPosition({pastStart ? 0.0f : kMapEndX, 0});
  // A glide whose target lies beyond the end would pull the map out again on the next frame, so
  // the mover is switched off.
  if (auto* mover = map->GetComponent<SpringMover>()) mover->SetEnabled(false);
  // The clip offset has to follow the forced position, because the map was moved here without the
  // panel's own scrolling. The far end has its own constant, 2323, which is not simply the negated
  // -2320.
  if (auto* panel = map->GetComponent<Panel>()) panel->clipOffset = {pastStart ? 0.0f : kMapEndClipX, 0};
}

void HomePanelController::CheckAlertQuestComplete() {
  QuestDataController* quests = Master::QuestData.Get();
  // Without quest data the icon is hidden.
  if (Entity* icon = alertQuestCompleteIcon.Get()) icon->SetActive(quests && quests->isHaveQuestComplete());
}

void HomePanelController::CheckFreeReward() {
  // Two separate conditions: the level reached decides whether the button is shown, and whether a
  // reward can be taken now decides whether the caption moves.
  if (Entity* button = freeReward.Get()) button->SetActive(LastLevel() >= FreeRewardController::levelCanGetFreeReward);
  Entity* title = freeRewardTitle.Get();
  if (auto* move = title ? title->GetComponent<MoveObject>() : nullptr)
    move->SetEnabled(FreeRewardController::IsCanGetFreeReward());
}

void HomePanelController::SetSettings() { MenuAudio::ShowCrosses(soundTexture.Get(), musicTexture.Get()); }

void HomePanelController::FreeRewardButton_OnClick() {
  TutorialCalls::CheckAndContinueNextStepTutorial(TutorialCalls::GetFreeReward, -1);
  Master::PlaySoundButtonClick();
  if (UIController* ui = Master::UI.Get())
    ui->ShowDialog(UIController::Dialog::ListDialogs::FreeRewardDialog, 0.5f, {}, nullptr, nullptr,
                   DialogController::ShowDialogType::FromTop, true, false, true);
}

void HomePanelController::ToggleAudioSettingButton_OnClick(Entity* button) {
  Master::PlaySoundButtonClick();
  MenuAudio::Toggle(button);
  // The crosses are read back from the audio state, so this must come after the toggle.
  SetSettings();
}

}  // namespace lh
