#pragma once
// The reference player of the simulator. It looks at what the battle screen shows (the gold, the
// cards and their cool-downs, where the enemies walk and how hurt they are, which units ask for a
// reload or offer their upgrade, the coins on the ground, the dialogs) and acts only with the finger,
// through the input system, one gesture at a time. Its policy, in order, whenever the finger is free:
//
//   1. a unit showing the reload alert is tapped (the one whose lane has the nearest enemy first);
//   2. when an enemy is close (past `kDangerPx` from the escape mark, or striking a unit), a ready
//      frost burst goes onto it and a ready airstrike over the lane with the most enemy health;
//   3. a card it can pay for now is dragged onto a build position: into the lane whose enemies
//      outweigh its firepower most, else into a lane with no unit yet, else into the lane with the
//      fewest units; the cheapest card for a lane without a unit, else the dearest one; long-reach
//      kinds take the leftmost free position,
//      short-reach kinds (reach below kShortReach) the rightmost;
//   4. every coin at rest is tapped;
//   5. a ready land mine goes onto the free position right in front of the nearest enemy;
//   6. a unit offering its in-battle upgrade, when the gold pays it, is pressed and held until the
//      upgrade is done.
//
// After the battle it answers the dialogs as a player does: closes the unlock and rating dialogs,
// then presses "next" after a win and "replay" after a loss.

#include <string>

#include "app/sim/Hand.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace lh {
class Entity;
class World;
class UnitController;
}  // namespace lh

namespace lh::sim {

struct Field;

class Bot {
 public:
  /// Virtual pixels from the escape mark within which an enemy counts as close.
  static constexpr float kDangerPx = 500;
  /// Unit reach (hundredths of a world unit) below which a kind stands at the front of its lane.
  static constexpr float kShortReach = 250;

  explicit Bot(World& world) : world_(world), hand_(world) {}

  /// Looks at the screen (`field` is what it shows now) and, when the finger is free, starts the
  /// next gesture. Call once a frame.
  void Act(const Field& field);
  /// The result dialog's button was pressed ("next" or "replay"), or the ending has started.
  bool LeftResult() const { return leftResult_; }
  const Hand& GetHand() const { return hand_; }

 private:
  void ActInBattle();
  void ActOnDialogs();
  bool Reload();
  bool UseSkillsInDanger();
  bool PlaceUnit();
  bool CollectCoin();
  bool LayMine();
  bool StartUpgrade();
  void KeepUpgrading();
  /// Drags the ready skill card `skillID` to `target` (world units); false when it is not ready.
  bool UseSkill(const std::string& skillID, Vec2 target);
  /// World point → virtual pixel through the battle camera.
  Vec2 ToScreen(Vec2 world) const;

  World& world_;
  Hand hand_;
  const Field* field_ = nullptr;
  /// The battle's two card bars, found on first use.
  Handle<Entity> unitGrid_;
  Handle<Entity> skillGrid_;
  /// The unit being pressed for its upgrade, and the real time the press began.
  const Entity* upgrading_ = nullptr;
  double upgradeSince_ = 0;
  /// Real time of the last tap on a dialog, and the dialog tapped.
  double dialogTapAt_ = -1;
  bool leftResult_ = false;
};

}  // namespace lh::sim
