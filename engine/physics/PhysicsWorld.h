#pragma once
// The world's physics: rigid bodies, contact-enter events and the queries (ray casts, point hits,
// circle overlap). One step per frame, in the physics phase, on game time: a frame whose scaled time
// is 0 (time scale 0) moves nothing and reports nothing; contacts that began meanwhile are reported
// by the first step after.
//
// A step:
//   1. Bodies: velocity += (gravity × gravityScale + forces / mass) × dt; position += velocity × dt.
//   2. Every collider whose box, layer or part-taking may have changed since the last step (told by
//      its entity, see PlacementBook, or by the collider itself) is looked at again, and the pair
//      search finds the touching pairs: two
//      colliders that take part, of different entities, on layers that collide (the collision
//      matrix), whose boxes overlap (a shared edge counts).
//   3. Each pair that touches now and did not at the end of the last step has begun: every component
//      of each of its two entities gets OnTriggerEnter(other) when either collider is a trigger,
//      else OnContactEnter(other). Pairs are delivered in the order their colliders joined. A pair
//      that stays touching reports nothing more; one that parts and touches again reports again. A
//      collider that is disabled, or whose entity is hidden, leaves its contacts, so showing it again
//      over the same box reports anew.
//
// During step 3 the world is locked, as the callbacks may change it: colliders that join wait until
// the step ends (they take part from the next step; queries see them at once); colliders that leave
// are dropped at once, and a begun pair whose collider has left, been disabled or been hidden is not
// delivered (so a mine that removes its collider at the first contact hurts one enemy only).

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Entity.h"
#include "engine/core/WorldSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CollisionMatrix.h"
#include "engine/physics/Proxy.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/SortAndSweep.h"

namespace lh {

class Rigidbody;

/// How a step finds the touching pairs. Both find the same pairs; the plain loop is the reference
/// the sweep is checked and measured against.
enum class PairSearch { SortAndSweep, AllPairs };

class PhysicsWorld : public WorldSystem, public PlacementBook {
 public:
  static constexpr std::uint32_t kAllLayers = ~0u;
  static constexpr float kNoLimit = std::numeric_limits<float>::infinity();

  PhysicsWorld() = default;
  ~PhysicsWorld() override;

  void OnPhase(World& world, FramePhase phase) override;
  /// One step of `seconds` of game time (nothing happens for 0 or less). Not from a contact callback.
  void Step(float seconds);

  /// World units per second²; (0, −9.81) unless set.
  Vec2 Gravity() const { return gravity_; }
  void SetGravity(Vec2 gravity) { gravity_ = gravity; }
  /// Which layers report contacts with which; all on by default.
  CollisionMatrix& LayerCollisions() { return matrix_; }
  const CollisionMatrix& LayerCollisions() const { return matrix_; }
  PairSearch GetPairSearch() const { return search_; }
  void SetPairSearch(PairSearch search) { search_ = search; }

  // Queries read the colliders' current boxes (not those of the last step: a collider that changed
  // since is read afresh, the others' proxies hold them) and skip colliders that do
  // not take part or whose layer is not in `layerMask` (bit i = layer i). The pointers are valid until
  // the colliders are destroyed; keep handles across frames.

  /// Every collider the ray crosses within `distance` world units of `origin`, nearest first (equal
  /// distances in joining order). A ray that starts inside a box hits it at distance 0. A zero
  /// `direction` finds the boxes that contain the origin.
  std::vector<RaycastHit> RaycastAll(Vec2 origin, Vec2 direction, float distance = kNoLimit,
                                     std::uint32_t layerMask = kAllLayers) const;
  /// Every collider whose box contains `point` (edges included): what a ray from the camera into the
  /// screen at that point crosses. Colliders have no depth, so the hits come in joining order.
  std::vector<BoxCollider*> PointHits(Vec2 point, std::uint32_t layerMask = kAllLayers) const;
  /// Every collider whose box meets the circle (touching counts), in joining order.
  std::vector<BoxCollider*> OverlapCircle(Vec2 center, float radius, std::uint32_t layerMask = kAllLayers) const;

  /// True while contact callbacks run.
  bool IsLocked() const { return locked_; }
  /// Colliders in the physics world, taking part or not.
  std::size_t ColliderCount() const { return proxies_.size() - removed_ + pending_.size(); }
  /// Pairs touching at the end of the last step.
  std::size_t ContactCount() const { return touching_.size(); }
  bool AreTouching(const BoxCollider& a, const BoxCollider& b) const;

  // Called by the components when they join and leave.
  void Add(BoxCollider& collider);
  void Remove(BoxCollider& collider);
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);
  /// The collider's box or part-taking may have changed: its proxy is refreshed next step.
  void ColliderChanged(const BoxCollider& collider) {
    if (!collider.pending_) changedAt_[collider.slot_] = refresh_;
  }
  /// Something of the entity kept under `slot` changed: its colliders' proxies are refreshed next step.
  void OnPlacementChanged(std::uint32_t slot) override { changedAt_[slot] = refresh_; }

 private:
  void Integrate(float seconds);
  void Compact();
  void RefreshProxies();
  void FindBegunPairs();
  void Deliver();
  void JoinPending();
  /// Gives the collider its proxy at the end of the array (sorted in at the next step).
  void Join(BoxCollider& collider);
  void Reindex();
  template <class Visit>
  void ForEachCandidate(std::uint32_t layerMask, Visit&& visit) const;

  Vec2 gravity_{0, -9.81f};
  CollisionMatrix matrix_;
  PairSearch search_ = PairSearch::SortAndSweep;

  std::vector<Proxy> proxies_;         // in order of minX after a sweep; new ones at the end
  std::vector<Proxy> sortScratch_;     // working space of their sort
  SortAndSweep::OpenLists openLists_;  // working space of the pair search
  std::size_t sortedCount_ = 0;        // leading proxies that were in order at the last sort
  std::size_t removed_ = 0;            // proxies whose collider has left, until the next compaction
  // Where each collider's proxy is, by the collider's ticket: a collider that leaves finds its proxy
  // there without every collider being told its place after each sort (thousands of cache misses).
  std::vector<std::uint32_t> proxyOfTicket_;
  std::vector<std::uint32_t> freeTickets_;
  bool indexStale_ = false;           // proxyOfTicket_ out of date since the last sort
  // The book of placements, by the slot of each entity with colliders here: the number of the refresh
  // pass that is to look at its colliders again (set when told of a change), and how many of its
  // colliders are here. A collider that stands still, shown and enabled as it was, is not read at all
  // in a step; and the entity that tells of a move is the one being moved, its line already at hand.
  std::vector<std::uint32_t> changedAt_;
  std::vector<std::uint32_t> slotColliders_;
  std::vector<std::uint32_t> freeSlots_;
  std::uint32_t refresh_ = 1;  // the number of the next refresh pass
  std::vector<BoxCollider*> pending_; // joined while locked
  std::vector<ProxyPair> pairs_;      // touching pairs of this step, by key
  std::vector<ProxyPair> scratch_;    // working space of their sort
  std::vector<ProxyPair> begun_;      // of those, the ones that were not touching before
  std::vector<std::uint64_t> touching_;  // keys of the touching pairs, sorted
  std::vector<Rigidbody*> bodies_;
  std::uint32_t nextSerial_ = 1;
  bool locked_ = false;
};

}  // namespace lh
