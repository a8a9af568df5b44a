/*
 * Fills the dialog with the free and the share reward, and keeps both sections in step with the
 * controller that decides on their availability. OnBegin draws the amounts, then CheckTime polls
 * the remaining time and the shared state and switches buttons, texts and titles. The amounts of
 * the free reward are also written to registry values, through which the video payout learns them
 * after the dialog has closed. Pressing "Get" pays nothing itself: it registers the dialog, closes
 * it and then requests the video.
 */
#include "ui/dialogs/FreeRewardDialog.h"

#include "core/Master.h"
#include "engine/core/Tr.h"
#include "engine/core/Entity.h"
#include "engine/core/Scheduler.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "progress/FreeRewardController.h"
#include "progress/TutorialCalls.h"
#include "services/ads/QfData.h"
#include "services/ads/RewardAdCall.h"

namespace lh {


namespace {

// Like the helpers below, this ignores an empty handle, so a part absent from the template is
// skipped.
void SetText(const Handle<Label>& label, int value) {
  if (Label* l = label.Get()) l->SetText(std::to_string(value));
}

void SetActive(const Handle<Entity>& entity, bool active) {
  if (Entity* e = entity.Get()) e->SetActive(active);
}

template <class T>
void SetEntityActive(const Handle<T>& component, bool active) {
  if (T* c = component.Get()) c->GetEntity().SetActive(active);
}

/// Switches the touch area of `button` and shows its look for that state at once.
void SetButtonUsable(const Handle<Button>& button, bool usable) {
  Button* b = button.Get();
  if (!b) return;
  // Both are switched: the collider decides whether touches reach the button, the interactable
  // flag how it looks.
  if (BoxCollider* area = b->GetEntity().GetComponent<BoxCollider>()) area->SetEnabled(usable);
  b->SetInteractable(usable);
}

}  // namespace

void FreeRewardDialog::Describe(ClassInfo<FreeRewardDialog>& c) {
  c.Inherit<DialogController>();
  c.Message("GetRewardButton_OnClick", &FreeRewardDialog::GetRewardButton_OnClick);
  c.Message("GetFacebookShareRewardButton_OnClick", &FreeRewardDialog::GetFacebookShareRewardButton_OnClick);
}

void FreeRewardDialog::AssignObjects() {
  Entity* self = &GetEntity();
  getRandomRewardButton = Master::GetChildComponent<Button>(self, "Button_GetRandomReward");
  getRandomRewardStatusLabel = Master::GetChildComponent<Label>(self, "ButtonGetStatusLabel");
  shareFacebookButton = Master::GetChildComponent<Button>(self, "Button_ShareFacebook");
  randomRewardRoot = Master::GetChildByName(self, "RandomReward");
  shareFacebookRewardRoot = Master::GetChildByName(self, "ShareFacebookReward");
  Entity* random = randomRewardRoot.Get();
  Entity* share = shareFacebookRewardRoot.Get();
  // The two sections use the same child names, so these searches start from each section's root;
  // from the dialog itself they could not tell the sections apart.
  randomRewardGemLabel = Master::GetChildComponent<Label>(random, "GemValueLabel");
  randomRewardStarLabel = Master::GetChildComponent<Label>(random, "StarValueLabel");
  shareFacebookRewardGemLabel = Master::GetChildComponent<Label>(share, "GemValueLabel");
  shareFacebookRewardStarLabel = Master::GetChildComponent<Label>(share, "StarValueLabel");
  valuesRandomReward = random ? Master::GetChildByName(random, "Values") : nullptr;
  valuesShareFacebookReward = share ? Master::GetChildByName(share, "Values") : nullptr;
  titleRandomReward = Master::GetChildComponent<Label>(random, "Title");
  titleShareFacbookReward = Master::GetChildComponent<Label>(share, "Title");
}

void FreeRewardDialog::OnBegin() {
  SetRandomReward();
  SetShareFacebookReward();
  // The repeating check first fires after one second, so this call keeps the template's initial
  // state from showing until then.
  CheckTime();
  GetWorld().GetScheduler().Repeat(*this, "CheckTime", 1.0, 1.0, [this] { CheckTime(); });
}

void FreeRewardDialog::SetRandomReward() {
  // Index 0 of the result is gems and index 1 stars. Labels and registry values are set from the
  // same array, so the payout matches what is shown.
  currentRandomReward = FreeRewardController::GetReward(0);
  SetText(randomRewardGemLabel, currentRandomReward[0]);
  SetText(randomRewardStarLabel, currentRandomReward[1]);
  GemValReward = currentRandomReward[0];
  StarValReward = currentRandomReward[1];
}

void FreeRewardDialog::SetShareFacebookReward() {
  // Once shared, the labels can keep their old text, because CheckTime hides the values and shows
  // the title instead.
  if (FreeRewardController::IsSharedFacebook()) return;
  currentShareFacebookReward = FreeRewardController::GetReward(1);
  SetText(shareFacebookRewardGemLabel, currentShareFacebookReward[0]);
  SetText(shareFacebookRewardStarLabel, currentShareFacebookReward[1]);
}

std::string FreeRewardDialog::CountdownText(int seconds) {
  const int m = seconds / 60;
  const int s = seconds % 60;
  // The leading zero for minutes depends on the total seconds: 599 gives "09:59" and 600 gives
  // "10:00".
  return (seconds < 600 ? "0" : "") + std::to_string(m) + ":" + (s < 10 ? "0" : "") + std::to_string(s);
}

void FreeRewardDialog::CheckTime() {
  SetActive(valuesRandomReward, true);
  SetEntityActive(titleRandomReward, false);
  const int t = FreeRewardController::TimeRemainingFreeReward();
  // Zero or less counts as available, so the countdown text is only built for one second or more;
  // the last one shown is "00:01".
  const bool available = t < 1;
  SetButtonUsable(getRandomRewardButton, available);
  if (Label* status = getRandomRewardStatusLabel.Get()) status->SetText(available ? Tr("freeReward.get") : CountdownText(t));

  const bool shared = FreeRewardController::IsSharedFacebook();
  SetActive(valuesShareFacebookReward, !shared);
  SetEntityActive(titleShareFacbookReward, shared);
  SetButtonUsable(shareFacebookButton, !shared);
}

void FreeRewardDialog::GetRewardButton_OnClick() {
  // Set before closing, so that the reward can find the dialog that asked for it.
  mee = this;
  TutorialCalls::CheckAndFinishTutorial(TutorialCalls::GetFreeReward);
  Master::PlaySoundButtonClick();
  // Captures nothing from the dialog, and looks up the ad manager only once the close has
  // finished.
  Close([] {
    if (QfData* ads = QfData::mee.Get()) ads->ShowNetworkBRewardVideo(RewardAdCall::RewardType_enum::Coins_reward);
  });
}

}  // namespace lh
