#pragma once
// The battle's geometry and its who-is-where bookkeeping: one lane entity per lane of the level, the
// build positions inside each lane where units can be placed, and per lane the list of characters
// (units and enemies) walking or standing in it, so that units find their targets and enemies their
// victims in their own lane. While the player drags a card it shows, hides and highlights the free
// build positions. Published in the registry's Lane slot when created; lives with the battle scene.
//
// Lanes are numbered from 1. Each lane entity comes from the template "UnitPosition/Lane" and is
// named "Lane_" + number; each build position comes from "UnitPosition/Position", is a child of its
// lane, stands in a row from `firstPositionX` every `positionSpacing` along the lane, and has a child
// "Icon" with the sprite renderer that marks it. A position is free while no
// unit stands on it or its unit's entity is gone, so a position frees itself when its unit dies.
//
// The lane lists may hold destroyed characters for a moment; every query skips them. A character's
// tag is read when it joins a lane: the tag queries look only at the characters of that tag, so an
// enemy asking every tick whether a unit is in its lane costs the number of units, not of enemies.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace lh {

class Entity;
class SpriteRenderer;

class LaneController : public Component, public MoveWatcher {
 public:
  static constexpr const char* kLaneTemplate = "UnitPosition/Lane";
  static constexpr const char* kPositionTemplate = "UnitPosition/Position";
  /// Colour of the build position under the finger while a card is dragged.
  static constexpr Color kHighlightColor{0, 1, 1, 1};
  static constexpr Color kNormalColor{1, 1, 1, 1};
  /// With the colour-blind-safe highlights: the position under the finger stays bright and grows,
  /// the other free ones dim, so they differ in brightness and size and not in hue alone.
  static constexpr Color kClearOtherColor{0.5f, 0.5f, 0.5f, 1};
  static constexpr float kClearHighlightScale = 1.3f;

  /// One build position and the unit standing on it (none, or a destroyed one, when free).
  struct UnitAtPosition {
    Handle<Entity> position;
    Handle<Entity> unit;
    /// The sprite renderer of the position's child "Icon".
    Handle<SpriteRenderer> icon;
  };

  /// Parent of the lane entities; its grid stacks the lanes. Set in the scene.
  Handle<Entity> unitsPositionRoot;
  /// Local x of a lane's first build position, and the distance to the next one, virtual pixels.
  float firstPositionX = -560;
  float positionSpacing = 100;
  /// Lane number → the lane entity (enemies take their spawn height from it).
  std::map<int, Handle<Entity>> positionOfLane;
  /// Lane number → the characters in it, in the order they joined.
  std::map<int, std::vector<Handle<Entity>>> listLanes;
  /// Every build position of every lane, in creation order (lane 1 first).
  std::vector<UnitAtPosition> listUnitAtPosition;

  static void Describe(ClassInfo<LaneController>& c);
  void Awake() override;
  void OnDestroy() override;
  ~LaneController() override;
  /// A character of a lane moved: where the characters stand is looked at again before the next reach test.
  void OnMoved(Entity& character) override;

  /// Builds lanes 1..`maxLane`, each with `maxPositionInLane` hidden build positions.
  void SetLane(int maxLane, int maxPositionInLane);

  /// Records `unit` on `position` (replacing whatever stood there).
  void SetUnitAtPosition(Entity* position, Entity* unit);
  void RemoveUnitAtPosition(Entity* position);
  /// The unit standing on `position`, or null when it is free.
  Entity* GetUnitAtPosition(const Entity* position) const;
  /// Shows every free build position and hides the occupied ones.
  void ShowUnitPositionsAvailable();
  void HideUnitPosition();
  /// Paints the build position under the finger cyan and every other one white; the last entity of
  /// the touch input's hit list decides, and an empty hit list leaves the colours as they are.
  void ChangeColorPosition();

  /// Appends `character` to the lane's list (no duplicate check).
  void SetCharacterAtLane(Entity* character, int lane);
  /// Removes the first occurrence of `obj` from the lane's list; nothing when it is not there.
  void RemoveCharacterAtLane(int lane, Entity* obj);
  /// The lane's list itself, destroyed entries included.
  const std::vector<Handle<Entity>>& GetCharactersInLane(int lane) const;
  /// The lane's existing characters tagged `tag`, in lane order.
  std::vector<Entity*> GetCharactersInLaneByTag(int lane, std::string_view tag) const;
  bool isExistCharacterByTagInLane(int lane, std::string_view tag) const;
  /// True when any lane 1..NumberOfLanes of the current level holds an existing character tagged `tag`.
  bool isExistCharacterByTagInAllLane(std::string_view tag) const;
  /// Whether an existing character of the lane tagged `tag` is within reach of world point `from`:
  /// level with it or `ahead` of it (to its right; else to its left), its world position closer
  /// than `range` hundredths of a world unit. The same answer as testing every character of the
  /// lane, found from where the lane's characters stand sorted along the lane, so that a unit or
  /// an enemy asking every tick costs about the characters near it, not the whole lane.
  bool IsAnyInReach(int lane, std::string_view tag, Vec2 from, float range, bool ahead) const;

  /// Lanes built so far.
  int LaneCount() const { return static_cast<int>(positionOfLane.size()); }
  /// Existing characters tagged `tag` over every lane.
  int CountCharactersByTag(std::string_view tag) const;

 private:
  struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  /// Where a character of a lane stood when its lane was last looked at.
  struct Standing {
    float x;
    float y;
    /// Its entry in the lane's list (the list is the same while these are used).
    const Handle<Entity>* character;
  };
  /// The characters of one lane with one tag, in the order they joined, and where they stand,
  /// sorted by x, as of `standingAt` (a count of `changes_`).
  struct TagGroup {
    std::vector<Handle<Entity>> members;
    mutable std::vector<Standing> standing;
    /// Characters whose x is not a number: they are tested one by one.
    mutable std::vector<Standing> unsorted;
    mutable std::uint64_t standingAt = ~std::uint64_t{0};
    /// Grows when a character joins or leaves the group; `standing` was made for `standingFor`.
    std::uint64_t membership = 0;
    mutable std::uint64_t standingFor = ~std::uint64_t{0};
  };
  using TagLists = std::unordered_map<std::string, TagGroup, StringHash, std::equal_to<>>;

  /// The lane's characters by the tag they had when they joined.
  const std::vector<Handle<Entity>>* TagList(int lane, std::string_view tag) const;
  const TagGroup* Group(int lane, std::string_view tag) const;
  /// Notes where the group's characters stand, and has each tell when it moves.
  void LookAtStanding(const TagGroup& group) const;
  /// The same for a group whose characters only moved since it was last looked at: last time's
  /// order is nearly right, so it is put right in about one pass. False when it cannot be (a
  /// position that is not a number, or the order too far off), and nothing was decided.
  bool LookAgainAtMoved(const TagGroup& group) const;
  void StopWatching();
  bool HasLane(int lane) const;

  std::map<int, TagLists> byTag_;
  /// Grows when a character joins or leaves a lane or moves: the standings are then old.
  std::uint64_t changes_ = 0;
  /// Every character that joined a lane, to stop its watch when the lanes go.
  std::vector<Handle<Entity>> watched_;
};

}  // namespace lh
