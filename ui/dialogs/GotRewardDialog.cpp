/*
 * Shows two reward amounts passed in as text and celebrates them with a sound and a star effect.
 * AssignObjects finds the labels that OnOpen later fills, and OnCreate turns off the automatic
 * dialog sound so it does not mix with the reward sound.
 */
#include "ui/dialogs/GotRewardDialog.h"

#include "core/AudioController.h"
#include "core/EffectController.h"
#include "core/Master.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/ui/Label.h"

namespace lh {

namespace {

Handle<Label> LabelNamed(Entity& root, const char* name) {
  Entity* e = Master::GetChildByName(&root, name);
  // A missing child gives an empty handle, which OnOpen skips.
  return e ? Handle<Label>(e->GetComponent<Label>()) : Handle<Label>();
}

}  // namespace

void GotRewardDialog::Describe(ClassInfo<GotRewardDialog>& c) { c.Inherit<DialogController>(); }

void GotRewardDialog::AssignObjects() {
  gemValueLabel = LabelNamed(GetEntity(), "GemValueLabel");
  starValueLabel = LabelNamed(GetEntity(), "StarValueLabel");
}

void GotRewardDialog::OnCreate() { isAutoPlaySound = false; }

void GotRewardDialog::OnOpen(const std::vector<std::string>& agruments, std::function<void()>) {
  if (AudioController* audio = Master::Audio.Get()) audio->PlaySound("snd_getReward", -1);
  if (EffectController* effect = Master::Effect.Get())
    effect->CreateEffect("Effect_Star", GetEntity().LocalPosition(), kEffectLifetime);
  // Checked after the sound and effect, so those still play when amounts are missing; the labels
  // then keep their template text.
  if (agruments.size() < 2) {
    Log::Warning("reward dialog opened without its gem and star amounts");
    return;
  }
  if (Label* l = gemValueLabel.Get()) l->SetText(agruments[0]);
  if (Label* l = starValueLabel.Get()) l->SetText(agruments[1]);
}

}  // namespace lh
