/*
 * Adds the toast, the app check, the promotion step and the push manager to the component
 * registry, each under the name given as a string.
 */
#include "services/promotion/RegisterPromotionComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "services/promotion/AppChecker.h"
#include "services/promotion/GamePromotion.h"
#include "core/MyToast.h"
#include "services/promotion/PushNotificationManager.h"

namespace lh {

void RegisterPromotionComponents(ComponentRegistry& r) {
  r.Add<MyToast>("MyToast");
  r.Add<AppChecker>("AppChecker");
  r.Add<GamePromotion>("GamePromotion");
  r.Add<PushNotificationManager>("PushNotificationManager");
}

}  // namespace lh
