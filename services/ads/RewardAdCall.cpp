/*
 * Forwards a button's click to the current QfData, passing the reward kind set on the entity. The
 * three handlers differ only in where they enter the rewarded chain, and a click does nothing
 * while no manager is registered.
 */
#include "services/ads/RewardAdCall.h"

#include "services/ads/QfData.h"

namespace lh {

void RewardAdCall::Describe(ClassInfo<RewardAdCall>& c) {
  c.Field("m_enum", &RewardAdCall::m_enum);
  c.Message("CallAd_reward", &RewardAdCall::CallAd_reward);
  c.Message("CallAd_reward_networkA", &RewardAdCall::CallAd_reward_networkA);
  c.Message("CallAd_reward_networkC", &RewardAdCall::CallAd_reward_networkC);
}

void RewardAdCall::CallAd_reward() {
  if (QfData* ads = QfData::mee.Get()) ads->ShowNetworkBRewardVideo(m_enum);
}

void RewardAdCall::CallAd_reward_networkA() {
  if (QfData* ads = QfData::mee.Get()) ads->Show_NetworkA_reward(m_enum);
}

void RewardAdCall::CallAd_reward_networkC() {
  if (QfData* ads = QfData::mee.Get()) ads->Show_networkC_reward(m_enum);
}

const char* RewardAdCall::Name(RewardType_enum kind) {
  switch (kind) {
    case RewardType_enum::Coins_reward: return "Coins_reward";
    case RewardType_enum::Health_reward: return "Health_reward";
  }
  // Reached only by a number outside the enum, such as 2.
  return "Unknown";
}

}  // namespace lh
