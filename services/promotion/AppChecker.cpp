/*
 * Shows a gift popup on waking and, some time after an offer text arrives, a popup for the offered
 * game unless its package is already installed. crossCheckExternal splits the text into bb, stores
 * the package in the preferences and schedules CheckOffer, which reads both when the delay ends.
 * They hold one offer at a time, so a second complete offer within the delay replaces the first.
 */
#include "services/promotion/AppChecker.h"

#include "engine/core/Tr.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/InstalledApps.h"
#include "engine/platform/TwoButtonPopup.h"
#include "engine/prefs/PreferencesSystem.h"

namespace lh {


namespace {
/// Game seconds between an offer arriving and its check.
constexpr double kOfferCheckDelay = 0.5;
const char* const kGiftPackageKey = "Giftpackage";

// Empty parts are kept, and a text without the separator comes back as a single part.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + 1;
  }
  return parts;
}
}  // namespace

void AppChecker::Describe(ClassInfo<AppChecker>& c) { c.Field("aa", &AppChecker::aa); }

void AppChecker::Awake() {
  mee = this;
  ClaimGift(false);
}

bool AppChecker::IsAppInstalled(const std::string& bundleID) {
  return InstalledApps::IsInstalled(GetWorld().GetSettings(), bundleID);
}

void AppChecker::ClaimGift(bool) {
  TwoButtonPopup::Show(GetWorld(), Tr("gift.title"), Tr("gift.message", {GiftGameName.Value()}),
                       [](bool yes) { Log::Info(yes ? "Yes button pressed" : "No button pressed"); });
}

void AppChecker::crossCheckExternal(const std::string& value) {
  aa = value;
  bb = Split(value, '_');
  // bb is already overwritten here, so an incomplete text also silences a check still waiting from
  // an earlier offer.
  if (bb.size() < 3) {
    Log::Warning("Install offer ignored, it is not package_gems_name: " + value);
    return;
  }
  if (auto* prefs = GetWorld().GetSystem<PreferencesSystem>()) {
    prefs->Prefs().Plain().SetString(kGiftPackageKey, bb[0]);
    prefs->Prefs().Plain().Save();
  }
  GetWorld().GetScheduler().Delay(&GetEntity(), kOfferCheckDelay, Clock::Game, [this] { CheckOffer(-1); });
}

void AppChecker::CheckOffer(int) {
  // The check reads the offer received last. One whose text came without all three fields after
  // this check was started has nothing to show.
  if (bb.size() < 3) return;
  auto* prefs = GetWorld().GetSystem<PreferencesSystem>();
  // Without a preferences system the package comes from the offer text itself.
  const std::string package = prefs ? prefs->Prefs().Plain().GetString(kGiftPackageKey) : bb[0];
  if (IsAppInstalled(package)) return;
  // For "pkg_50_Name" the message receives "Name" first and "50" second, the reverse of their
  // order in the offer.
  TwoButtonPopup::Show(GetWorld(), Tr("offer.title"), Tr("offer.message", {bb[2], bb[1]}));
}

}  // namespace lh
