#include "services/ads/QfData.h"

#include <sstream>
#include <utility>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferencesSystem.h"
#include "engine/render/Sprite.h"
#include "services/cloud/CloudDataManager.h"

namespace lh {

Handle<QfData> QfData::mee;
float QfData::AddDelay = 1;
float QfData::AddDelay_lf = 1;
float QfData::AddDelay_ls = 1;
std::string QfData::NeedRate = "no";
int QfData::RateAtNum = 2;
std::string QfData::NeedMenuAd = "false";
std::string QfData::needExternalAd = "false";
std::string QfData::MenuAdUrl = "false";
std::string QfData::MenuAdName = "New Game";
std::string QfData::MenuAd2Url = "false";
std::string QfData::MenuAdImage = "false";
std::shared_ptr<const Sprite> QfData::MenuAd_Image;

namespace {
/// Opportunity delays below this skip the opportunity, seconds.
constexpr float kShortestDelay = 0.1f;
}  // namespace

void QfData::Describe(ClassInfo<QfData>& c) {
  c.Inherit<Ads_NewManager>();
  c.Field("RateGameObj", &QfData::RateGameObj);
  c.Field("InsideRateObj", &QfData::InsideRateObj);
  c.Field("GameName", &QfData::GameName);
  c.Field("packageName", &QfData::packageName);
  c.Field("PFab", &QfData::PFab);
  c.Field("logo", &QfData::logo);
  c.Message("AdInit", &QfData::AdInit);
  c.Message("CallMyAds", &QfData::CallMyAds);
}

void QfData::ResetRemoteValues() {
  mee.Reset();
  AddDelay = 1;
  AddDelay_lf = 1;
  AddDelay_ls = 1;
  NeedRate = "no";
  RateAtNum = 2;
  NeedMenuAd = "false";
  needExternalAd = "false";
  MenuAdUrl = "false";
  MenuAdName = "New Game";
  MenuAd2Url = "false";
  MenuAdImage = "false";
  MenuAd_Image.reset();
}

void QfData::Awake() {
  // The first manager of a run starts from the defaults; the title data fills them later.
  if (!mee) ResetRemoteValues();
  Ads_NewManager::Awake();
  if (GameName.empty()) GameName = GetWorld().GetSettings().Get("gameName", "Lanehold");
  if (packageName.empty()) packageName = GetWorld().GetSettings().Get("packageName");
}

void QfData::Start() {
  // The first manager of a run takes the slot; a later one (a scene that carries its own) leaves.
  if (QfData* other = mee.Get(); other && other != this) {
    GetWorld().Destroy(GetEntity());
    return;
  }
  mee = this;
  if (CloudDataManager* cloud = PFab.Get()) {
    cloud->callCloudLogin();
  } else {
    Log::Warning("QfData has no cloud account manager: the game starts offline");
  }
}

void QfData::AdInit() { AdsInitialize(); }

void QfData::Show_Ad(float Ad_delay, std::string PageName) {
  if (Ad_delay < kShortestDelay) return;
  if (auto logged = loggedDelays_.find(PageName); logged == loggedDelays_.end() || logged->second != Ad_delay) {
    std::ostringstream text;
    text << "Ad opportunity " << PageName << " in " << Ad_delay << " s";
    Log::Info(text.str());
    loggedDelays_[PageName] = Ad_delay;
  }
  GetWorld().GetScheduler().Delay(&GetEntity(), Ad_delay, Clock::Game, [this] { GetEntity().SendMessage("CallMyAds"); });
}

void QfData::CallMyAds() {
  ++TempCount;
  // The rating popup comes up at the opportunity the remote settings name, unless the player has
  // rated already. Nothing stores "false", so a missing value counts as not rated.
  if (NeedRate != "yes" || TempCount != RateAtNum) return;
  auto* prefs = GetWorld().GetSystem<PreferencesSystem>();
  if (prefs && prefs->Prefs().Plain().GetString("rated", "false") == "true") return;
  Entity* popup = RateGameObj.Get();
  if (!popup) return;
  popup->SetActive(true);
  if (!InsideRateObj.empty() && InsideRateObj[0]) InsideRateObj[0]->SetActive(true);
  if (InsideRateObj.size() > 1 && InsideRateObj[1]) InsideRateObj[1]->SetActive(false);
}

}  // namespace lh
