#pragma once
// The figures of the battle now running that the result's details view and the run report show:
// per unit kind its placements, kills and damage dealt (skills and the rest likewise), the enemies
// that came closest to the left edge and the first one that escaped, the coins dropped, collected
// and missed, and the battle time. Like BattleRecord the figures belong to one battle: a new battle
// controller starts them over.
//
// Every kill has exactly one source, the one whose hit first brought the enemy's health to zero or
// below; a death without such a hit (a bomber blowing itself up) counts under `otherKills`. So the
// kills of all sources add up to the enemies killed. Damage is the health an enemy actually lost:
// a hit counts at most the health the enemy had left, and hits on a dead enemy count nothing.
//
// Enemies only ever walk left, so an enemy's closest approach is where it is now, or where it was
// when it died or escaped. Distances are virtual pixels from the enemy to the left-hand escape mark,
// in the frame of the gameplay root; an escaped enemy is at 0.
//
// Coins: a coin counts as collected when it is tapped (its glide to the counter may still be under
// way); coins still lying when the result is recorded count as missed, and taps after that are not
// counted. Battle time: game seconds from the start of the first wave to the end of the battle (to
// now while it runs).

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lh {

class Entity;

/// Who dealt a hit: a unit kind, a skill, or nothing known (a plain "GetHit" message).
struct HitSource {
  enum class Kind { None, Unit, Skill };
  Kind kind = Kind::None;
  /// The unit's or skill's id ("01".."08"); empty for Kind::None.
  std::string id;

  static HitSource Unit(std::string unitId) { return {Kind::Unit, std::move(unitId)}; }
  static HitSource Skill(std::string skillId) { return {Kind::Skill, std::move(skillId)}; }
};

class BattleDebrief {
 public:
  /// How many of the closest enemies the figures keep.
  static constexpr size_t kClosestKept = 3;

  struct SourceFigures {
    int placed = 0;  ///< units of this kind placed from the cards (0 for skills)
    int kills = 0;
    float damage = 0;  ///< hit points taken off enemies
  };
  struct Approach {
    std::string enemyId;
    int lane = 0;
    float distance = 0;  ///< virtual pixels to the left edge; 0 once escaped
    bool escaped = false;
  };
  struct Figures {
    std::map<std::string, SourceFigures> units;   ///< by unit id
    std::map<std::string, SourceFigures> skills;  ///< by skill id
    int otherKills = 0;
    /// Up to kClosestKept enemies, the closest first (escaped ones lead).
    std::vector<Approach> closest;
    /// The first enemy that escaped, if any did.
    std::optional<Approach> escaped;
    int coinsDropped = 0;
    int coinsCollected = 0;
    /// Coins left lying when the result was recorded (0 before).
    int coinsMissed = 0;
    double battleTime = 0;  ///< seconds of game time

    int TotalKills() const;
  };

  static void CountUnitPlaced(const std::string& unitId);
  /// `source` took `damage` hit points off an enemy.
  static void CountDamage(const HitSource& source, float damage);
  /// An enemy died; `killer` is the source of its killing hit (Kind::None when there was none).
  static void CountKill(const HitSource& killer, const std::string& enemyId, int lane, float distance);
  static void CountEscape(const std::string& enemyId, int lane);
  static void CountCoinsDropped(int coins);
  static void CountCoinCollected();
  /// The first wave starts, and the battle ends, at game time `now` (seconds).
  static void MarkStarted(double now);
  static void MarkEnded(double now);

  /// The figures so far, with the enemies still in the lanes among the closest.
  static Figures Current();
  /// Virtual pixels from `enemy` to the battle's left-hand escape mark (0 outside a battle).
  static float DistanceToLeftEdge(const Entity& enemy);
};

}  // namespace lh
