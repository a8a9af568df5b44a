/*
 * Keeps the player's speed choice and applies it to the world's clock every frame. Button and key
 * change the choice; LateUpdate then lets a scripted speed override it, and records and applies
 * what stands.
 */
#include "battle/BattleSpeed.h"

#include "core/Master.h"
#include "core/PlayerOptions.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/platform/InputSystem.h"
#include "engine/ui/Label.h"
#include "progress/TutorialCalls.h"

namespace lh {

namespace {

// What the speed button reads at each speed.
constexpr const char* kSpeedNormal = "x1";
constexpr const char* kSpeedFast = "x2";

}  // namespace

void BattleSpeed::Describe(ClassInfo<BattleSpeed>& c) {
  c.Message("SpeedButton_OnClick", &BattleSpeed::SpeedButton_OnClick);
}

void BattleSpeed::Awake() {
  if (Entity* label = Master::GetChildByName(&GetEntity(), "Label")) speedLabel = Handle<Label>(label->GetComponent<Label>());
  auto* input = GetWorld().GetSystem<InputSystem>();
  if (input) input->ResetRecordedSpeed();
  Choose(input && input->Replaying() ? 1 : PlayerOptions::BattleSpeed(GetWorld()));
}

void BattleSpeed::Update() {
  const auto* input = GetWorld().GetSystem<InputSystem>();
  if (input && input->KeyPressed(kKey)) SpeedButton_OnClick();
}

void BattleSpeed::LateUpdate() {
  World& world = GetWorld();
  auto* input = world.GetSystem<InputSystem>();
  // A scripted speed of 0 means there is none; comparing with chosen_ keeps the option from being
  // stored again each frame.
  if (input && input->ScriptedSpeed() != 0 && input->ScriptedSpeed() != chosen_) {
    Choose(input->ScriptedSpeed());
    PlayerOptions::SetBattleSpeed(world, chosen_);
  }
  // Records the choice, not the 1.0 a tutorial forces on the clock.
  if (input) input->RecordSpeed(chosen_);
  world.GetTime().SetSpeed(TutorialCalls::IsDoingTutorial() ? 1.0f : static_cast<float>(chosen_));
}

// The clock belongs to the world and would otherwise keep the last speed.
void BattleSpeed::OnDestroy() { GetWorld().GetTime().SetSpeed(1); }

void BattleSpeed::SpeedButton_OnClick() {
  Master::PlaySoundButtonClick();
  Choose(chosen_ == 1 ? PlayerOptions::kFastSpeed : 1);
  PlayerOptions::SetBattleSpeed(GetWorld(), chosen_);
}

// Sets just the choice and the caption; storing is up to the caller, and the clock follows in
// LateUpdate.
void BattleSpeed::Choose(int speed) {
  chosen_ = speed;
  if (Label* label = speedLabel.Get()) label->SetText(speed == 1 ? kSpeedNormal : kSpeedFast);
}

}  // namespace lh
