/*
 * Drives the rating popup: a star tap goes through Star_OnClick to RateCount, which stores the
 * choice in RateCountt, and OnSubmitRate branches on it to the store page or the written review.
 * Update keeps the back key and the review button in step with what is on screen. Submitting or
 * closing hides the popup and may mail the outcome through MailHandler; only a high rating or a
 * sent review also writes the rated mark.
 */
#include "services/rating/RateManager.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/InputSystem.h"
#include "engine/platform/LinkOpener.h"
#include "engine/prefs/PreferencesSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/InstantiateAsChild.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Widget.h"
#include "services/ads/QfData.h"
#include "services/rating/MailHandler.h"

namespace lh {


namespace {

constexpr Color kChosen{1, 1, 1, 1};
constexpr Color kNotChosen{0.45f, 0.45f, 0.45f, 1};
void OpenStorePage(World& world, const std::string& packageName) {
  LinkOpener::Open(world, LinkOpener::StorePage(world, packageName));
}

void SendMail(const std::string& text) {
  if (MailHandler* mail = MailHandler::mee.Get()) {
    mail->SendMail(text);
  } else {
    Log::Warning("no mail handler runs; the feedback is dropped");
  }
}

}  // namespace

void RateManager::Describe(ClassInfo<RateManager>& c) {
  c.Field("starImage", &RateManager::starImage);
  c.Field("submitBtns", &RateManager::submitBtns);
  c.Field("submitReviewBtns", &RateManager::submitReviewBtns);
  c.Field("RateHolder", &RateManager::RateHolder);
  c.Field("ReviewHolder", &RateManager::ReviewHolder);
  c.Field("Rateobjj", &RateManager::Rateobjj);
  c.Field("Txtcontent", &RateManager::Txtcontent);
  c.Message("RateCount", &RateManager::RateCount);
  c.Message("Star_OnClick", &RateManager::Star_OnClick);
  c.Message("OnSubmitRate", &RateManager::OnSubmitRate);
  c.Message("SubmittReview", &RateManager::SubmittReview);
  c.Message("CloseRate", &RateManager::CloseRate);
}

void RateManager::Awake() {
  // The popup draws and takes touches on its root's layer; a template gives a layer to one entity only.
  SetLayerInTree(GetEntity(), GetEntity().Layer());
  // RateCountt outlives a single popup, so a choice made earlier in the run leaves the button
  // usable at once.
  if (Button* submit = submitBtns.Get()) submit->SetInteractable(RateCountt > 0);
  if (Button* submit = submitReviewBtns.Get()) submit->SetInteractable(false);
}

void RateManager::Update() {
  // While the popup shows, the back key is its "Later": the screen behind it gets no back press (an
  // exit question opened under the popup could not be answered).
  const Entity* popup = Rateobjj.Get();
  const bool shown = popup && popup->ActiveInHierarchy();
  // True only when visibility and capture disagree, so the key is taken once and released once.
  // Shown with backCapture_ at -1 captures; shown with a handle of 0 or more does nothing.
  if (auto* input = GetWorld().GetSystem<InputSystem>(); input && shown != (backCapture_ >= 0)) {
    if (shown) {
      backCapture_ = input->CaptureBack([this] { CloseRate(); });
    } else {
      input->ReleaseBack(backCapture_);
      backCapture_ = -1;
    }
  }
  const TextInput* review = Txtcontent.Get();
  if (Button* submit = submitReviewBtns.Get()) {
    submit->SetInteractable(review && review->CharacterCount() > kMinReviewLength);
  }
}

void RateManager::RateCount(int num) {
  // Ignoring other indexes keeps RateCountt within 1 to 5 after a choice. Index 2 lights stars 0,
  // 1 and 2 and stores 3.
  if (num < 0 || num >= kStarCount) return;
  for (int i = 0; i < static_cast<int>(starImage.size()); ++i) {
    if (Widget* star = starImage[i].Get()) star->SetColor(i <= num ? kChosen : kNotChosen);
  }
  RateCountt = num + 1;
  if (Button* submit = submitBtns.Get()) submit->SetInteractable(true);
}

void RateManager::Star_OnClick(Entity* star) {
  for (int i = 0; i < static_cast<int>(starImage.size()); ++i) {
    const Widget* image = starImage[i].Get();
    // The tapped entity may be the image's own or its direct parent, so a button that wraps the
    // image works too.
    if (image && star && (&image->GetEntity() == star || image->GetEntity().Parent() == star)) {
      RateCount(i);
      return;
    }
  }
}

void RateManager::OnSubmitRate() {
  if (Entity* stars = RateHolder.Get()) stars->SetActive(false);
  // Three stars or fewer, and also no choice, lead to the review page. The popup stays open there,
  // and nothing is mailed or marked yet.
  if (RateCountt < 4) {
    if (Entity* review = ReviewHolder.Get()) review->SetActive(true);
    return;
  }
  const QfData* ads = QfData::mee.Get();
  OpenStorePage(GetWorld(), ads ? ads->packageName : std::string());
  MarkRated();
  Hide();
  SendMail("No Issues \n Rated stars : " + std::to_string(RateCountt));
}

void RateManager::SubmittReview() {
  Hide();
  const std::string text = Txtcontent ? Txtcontent->Text() : std::string();
  SendMail(text + " \n Rated stars : " + std::to_string(RateCountt));
  MarkRated();
}

void RateManager::CloseRate() {
  Hide();
  // Closing without a chosen star sends nothing, nor does closing once the player has rated. No
  // rated mark is written here, so IsRated stays as it was.
  if (!IsRated() && RateCountt != 0) SendMail("Skipped \n Rated stars : " + std::to_string(RateCountt));
}

void RateManager::ShowStarPage() {
  if (Entity* popup = Rateobjj.Get()) popup->SetActive(true);
  // Both pages are set because OnSubmitRate may have left the review page on and the star page
  // off.
  if (Entity* stars = RateHolder.Get()) stars->SetActive(true);
  if (Entity* review = ReviewHolder.Get()) review->SetActive(false);
}

bool RateManager::IsRated() const {
  auto* prefs = GetWorld().GetSystem<PreferencesSystem>();
  // Without the preferences system the player counts as not rated.
  return prefs && prefs->Prefs().Plain().GetString(kRatedKey) == "true";
}

void RateManager::MarkRated() {
  auto* prefs = GetWorld().GetSystem<PreferencesSystem>();
  if (!prefs) return;
  prefs->Prefs().Plain().SetString(kRatedKey, "true");
  prefs->Prefs().Save();
}

void RateManager::OnDestroy() {
  // The captured callback holds `this`; if the popup goes away while showing, no later Update
  // would release it.
  if (backCapture_ < 0) return;
  if (auto* input = GetWorld().GetSystem<InputSystem>()) input->ReleaseBack(backCapture_);
  backCapture_ = -1;
}

void RateManager::Hide() {
  if (Entity* popup = Rateobjj.Get()) popup->SetActive(false);
}

}  // namespace lh
