#pragma once
// The free reward of the free-reward dialog: a random amount of gems and stars, drawn once and kept
// until it is used, that may be limited to one claim per 15 minutes; and the larger share reward,
// once per calendar day. All state is in the plain preferences; nothing is held in memory.

#include <array>
#include <optional>
#include <string_view>

namespace lh {

class FreeRewardController {
 public:
  /// Gems (element 0) and stars (element 1).
  using RewardPair = std::array<int, 2>;
  /// An inclusive range of base amounts.
  using Range = std::array<int, 2>;

  /// The free-reward entry of the home panel shows from this lastLevel on.
  static constexpr int levelCanGetFreeReward = 3;
  /// Growth of drawn gems per level reached, percent.
  static constexpr float increaseGemPercentPerLevel = 5.0f;
  /// Growth of drawn stars per level reached, percent.
  static constexpr float increaseStarPercentPerLevel = 7.0f;
  /// The wait SetDateTimeGetReward puts between two free rewards, minutes.
  static constexpr int minuteGetRandomReward = 15;
  static constexpr Range randomRewardGem{1, 2};
  static constexpr Range randomRewardStar{40, 60};
  static constexpr Range facebookRewardGem{4, 6};
  static constexpr Range facebookRewardStar{100, 150};

  /// Whole seconds until the free reward may be claimed; 0 when it may be claimed now.
  static int TimeRemainingFreeReward();
  /// The share reward was taken today.
  static bool IsSharedFacebook();
  /// Something waits for the player: the free reward now, or today's share reward.
  static bool IsCanGetFreeReward();
  /// Starts the wait and discards the offered free reward.
  static void SetDateTimeGetReward();
  /// Records today as the share day and discards the offered share reward.
  static void SetDatTimeGetShareFacebookReward();
  /// The pair on offer (type 0 the free reward, 1 the share reward), drawn and stored when none is.
  static RewardPair GetReward(int type);

  /// A stored pair "gems-stars" of whole numbers of digits, or nothing when the text is not one.
  static std::optional<RewardPair> ParseRewardPair(std::string_view text);
};

}  // namespace lh
