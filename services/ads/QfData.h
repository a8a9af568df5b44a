#pragma once
// The long-lived ad manager: the ad networks of its base, the remote values the title data fills
// (opportunity delays, rating and promotion switches) and the count of ad opportunities. When it
// first becomes active it publishes itself in `mee` and starts the backend login.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ClassInfo.h"
#include "engine/core/Handle.h"
#include "services/ads/Ads_NewManager.h"

namespace lh {

class CloudDataManager;
class Entity;
struct Sprite;

class QfData : public Ads_NewManager {
 public:
  static Handle<QfData> mee;

  // Remote values; the title data overwrites these start-up defaults.
  /// Seconds of game time from a level win to its ad opportunity.
  static float AddDelay;
  /// Seconds from a level loss to its opportunity.
  static float AddDelay_lf;
  /// Seconds from the menu's start to its opportunity.
  static float AddDelay_ls;
  /// "yes" lets the opportunities bring up the rating popup.
  static std::string NeedRate;
  /// The opportunity count at which the rating popup comes up.
  static int RateAtNum;
  /// "yes" shows the promotion panel at start.
  static std::string NeedMenuAd;
  /// "yes" downloads the promotion picture.
  static std::string needExternalAd;
  /// Store package id of the promoted game.
  static std::string MenuAdUrl;
  /// Display name of the promoted game.
  static std::string MenuAdName;
  /// Second package id, for the title screen's more-games button.
  static std::string MenuAd2Url;
  /// Address of the promotion picture.
  static std::string MenuAdImage;
  /// The downloaded promotion picture; null until it arrived.
  static std::shared_ptr<const Sprite> MenuAd_Image;

  // Settings of the entity.
  Handle<Entity> RateGameObj;
  std::vector<Handle<Entity>> InsideRateObj;
  std::string GameName;
  std::string packageName;
  Handle<CloudDataManager> PFab;
  Handle<Entity> logo;

  /// Ad opportunities so far in this run.
  int TempCount = 0;

  static void Describe(ClassInfo<QfData>& c);

  /// The first manager of a run (none in `mee`) puts the remote values back to their defaults.
  void Awake() override;
  /// Takes `mee` (a second manager leaves) and starts the backend login of `PFab`.
  void Start() override;

  /// Network A and its first loads.
  void AdInit();
  /// An ad opportunity `Ad_delay` game seconds from now; delays below 0.1 s skip it. `PageName`
  /// ("LS" menu start, "LC" level won, "LF" level lost) names the moment only.
  void Show_Ad(float Ad_delay, std::string PageName);
  /// The opportunity itself: counts it and may bring up the rating popup; never an interstitial.
  void CallMyAds();

  /// Restores every remote value to its start-up default (a new game in the same process).
  static void ResetRemoteValues();

 private:
  /// The delay last logged for each moment: the log tells when a moment's delay is first known or
  /// changes, not every opportunity.
  std::map<std::string, float> loggedDelays_;
};

}  // namespace lh
