/*
 * Decides whether to ask for a rating and handles the "yes" answer. ShowIfDue either opens the
 * dialog or lets the caller's follow-up run straight away, so the caller's flow continues in both
 * cases. Accepting sets the flag that ShowIfDue passes to the cadence check, stores it, and then
 * opens the store link or the in-game popup, depending on the platform.
 */
#include "ui/dialogs/RatingDialog.h"

#include "core/AudioController.h"
#include "core/Master.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/LinkOpener.h"
#include "engine/prefs/PreferencesSystem.h"
#include "progress/StatsController.h"
#include "services/ads/QfData.h"
#include "services/rating/RatingCadence.h"
#include "ui/UIController.h"

namespace lh {

void RatingDialog::ShowIfDue(std::function<void()> actionAfterClose) {
  const StatsController* stats = Master::Stats.Get();
  const Master* master = Master::instance.Get();
  UIController* ui = Master::UI.Get();
  // The pointer tests come first, since the cadence check reads through `stats` and `master`.
  if (!stats || !master || !ui ||
      !IsRatingDue(stats->TimesLevelComplete(), master->timesLevelCompleteToShowRatingDialog, stats->isClickedRating)) {
    if (actionAfterClose) actionAfterClose();
    return;
  }
  // The follow-up is handed over rather than called, so it waits for the dialog to close.
  ui->ShowDialog("RatingDialog", 0.3f, {}, nullptr, std::move(actionAfterClose),
                 DialogController::ShowDialogType::FromTop, true, false, true);
}

void RatingDialog::Describe(ClassInfo<RatingDialog>& c) {
  c.Inherit<DialogController>();
  c.Message("YesButton_OnClick", &RatingDialog::YesButton_OnClick);
}

void RatingDialog::OnOpen(const std::vector<std::string>& agruments, std::function<void()> onCloseComplete) {
  // The base call passes on the close action; without it the follow-up from ShowIfDue would be
  // lost here.
  DialogController::OnOpen(agruments, std::move(onCloseComplete));
  if (AudioController* audio = Master::Audio.Get()) audio->PlaySound("snd_specialDialog", -1);
}

void RatingDialog::YesButton_OnClick() {
  if (StatsController* stats = Master::Stats.Get()) stats->isClickedRating = true;
  if (auto* prefs = GetWorld().GetSystem<PreferencesSystem>()) {
    // The flag in memory covers this session; the saved one is written before leaving for the
    // store, so it is kept even if the player does not return.
    prefs->Prefs().Plain().SetInt(kClickedRatingKey, 1);
    prefs->Prefs().Save();
  }
  const Master* master = Master::instance.Get();
  if (master && master->platform == Master::Platform::iOS) {
    LinkOpener::Open(GetWorld(), master->linkAppStore);
  } else if (QfData* ads = QfData::mee.Get()) {
    if (Entity* popup = ads->RateGameObj.Get()) popup->SetActive(true);
    // Each entry is used only if the list is long enough: the first is shown and the second
    // hidden, so the popup starts at its first step.
    if (ads->InsideRateObj.size() > 0) {
      if (Entity* stars = ads->InsideRateObj[0].Get()) stars->SetActive(true);
    }
    if (ads->InsideRateObj.size() > 1) {
      if (Entity* review = ads->InsideRateObj[1].Get()) review->SetActive(false);
    }
  } else {
    Log::Warning("no ad manager holds the rating popup; it cannot be shown");
  }
  Close(nullptr);
}

}  // namespace lh
