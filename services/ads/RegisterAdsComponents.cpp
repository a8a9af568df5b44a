#include "services/ads/RegisterAdsComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "services/ads/AdsManagerQf.h"
#include "services/ads/Ads_NewManager.h"
#include "services/ads/QfData.h"
#include "services/ads/ResultManager.h"
#include "services/ads/RewardAdCall.h"
#include "services/ads/TestMyAds.h"

namespace lh {

void RegisterAdsComponents(ComponentRegistry& r) {
  r.Add<Ads_NewManager>("Ads_NewManger");  // the name the shipped scenes use
  r.Add<QfData>("QfData");
  r.Add<ResultManager>("Resultmanager");  // the name the shipped scenes use
  r.Add<RewardAdCall>("RewardAdCall");
  r.Add<AdsManagerQf>("AdsManagerQf");
  r.Add<TestMyAds>("TestMyAds");
}

}  // namespace lh
