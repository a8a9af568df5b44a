#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Prefetch.h"
#include "engine/core/World.h"
#include "engine/physics/AllPairs.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PairOrder.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SortAndSweep.h"

namespace lh {
namespace {

bool InMask(std::uint32_t mask, int layer) { return (mask >> layer) & 1u; }

/// A box by its edges, as a proxy keeps it (the same numbers as the collider's world box gives).
struct Edges {
  float minX, maxX, minY, maxY;
  static Edges Of(const Rect& box) { return {box.MinX(), box.MaxX(), box.MinY(), box.MaxY()}; }
  bool Contains(Vec2 p) const { return p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY; }
};

/// Hands a begun contact to every living component of `to`; stops when either side is gone.
void Notify(const Handle<Entity>& to, const Handle<Entity>& other, bool trigger) {
  Entity* receiver = to.Get();
  if (!receiver || !receiver->ActiveInHierarchy()) return;
  // Callbacks may add components: walk by index and re-read the size.
  for (std::size_t i = 0; i < receiver->Components().size(); ++i) {
    Entity* o = other.Get();
    if (!o || !to.Get()) return;
    Component* c = receiver->Components()[i].get();
    if (!c->IsAlive()) continue;
    if (trigger) {
      c->OnTriggerEnter(*o);
    } else {
      c->OnContactEnter(*o);
    }
  }
}

}  // namespace

PhysicsWorld::~PhysicsWorld() {
  for (Proxy& p : proxies_) {
    if (!p.collider) continue;
    p.collider->physics_ = nullptr;
    p.collider->GetEntity().KeepPlacementIn(nullptr, 0);
  }
  for (BoxCollider* c : pending_) c->physics_ = nullptr;
  for (Rigidbody* b : bodies_) b->physics_ = nullptr;
}

void PhysicsWorld::OnPhase(World& world, FramePhase phase) {
  if (phase == FramePhase::Physics) Step(world.GetTime().DeltaTime());
}

void PhysicsWorld::Step(float seconds) {
  assert(!locked_ && "a physics step from inside a contact callback");
  if (!(seconds > 0)) return;
  Integrate(seconds);
  Compact();
  RefreshProxies();
  FindBegunPairs();
  locked_ = true;
  Deliver();
  locked_ = false;
  JoinPending();
}

void PhysicsWorld::Integrate(float seconds) {
  for (Rigidbody* body : bodies_) {
    if (!body->TakesPart()) continue;
    const Vec2 acceleration = gravity_ * body->gravityScale + body->force_ / body->mass;
    body->force_ = {};
    body->velocity += acceleration * seconds;
    Entity& e = body->GetEntity();
    e.SetPosition(e.Position() + body->velocity * seconds);
  }
}

void PhysicsWorld::Compact() {
  if (removed_ == 0) return;
  std::size_t write = 0;
  std::size_t sortedKept = 0;
  for (std::size_t read = 0; read < proxies_.size(); ++read) {
    if (!proxies_[read].collider) continue;
    if (read < sortedCount_) ++sortedKept;
    proxies_[write++] = proxies_[read];
  }
  proxies_.resize(write);
  sortedCount_ = sortedKept;
  removed_ = 0;
  indexStale_ = true;
}

void PhysicsWorld::RefreshProxies() {
  // Only the proxies of colliders told of a change are refreshed; the others keep the box, layer and
  // part-taking of their last refresh, which is still theirs. The proxies are kept in the order of
  // the sweep, not of memory: ask for the changed colliders and entities (their transforms and world
  // matrices) a few places on, and for the parents of those half as far on, which their boxes need.
  const std::size_t count = proxies_.size();
  const std::uint32_t pass = refresh_++;
  const auto changed = [&](std::size_t i) { return changedAt_[proxies_[i].slot] == pass; };
  for (std::size_t i = 0; i < count; ++i) {
    if (i + kPrefetchAhead < count && changed(i + kPrefetchAhead)) {
      PrefetchTwoLines(proxies_[i + kPrefetchAhead].collider);
      PrefetchTwoLines(proxies_[i + kPrefetchAhead].entity);
    }
    if (i + kPrefetchAhead / 2 < count && changed(i + kPrefetchAhead / 2))
      Prefetch(proxies_[i + kPrefetchAhead / 2].entity->Parent());
    Proxy& p = proxies_[i];
    if (!changed(i)) continue;
    p.active = p.collider->TakesPart();
    if (!p.active) continue;
    const Rect box = p.collider->WorldBox();
    p.minX = box.MinX();
    p.maxX = box.MaxX();
    p.minY = box.MinY();
    p.maxY = box.MaxY();
    const int layer = p.collider->Layer();
    assert(layer >= 0 && layer < CollisionMatrix::kLayers);
    p.layer = static_cast<std::uint8_t>(layer);
  }
}

void PhysicsWorld::FindBegunPairs() {
  if (search_ == PairSearch::SortAndSweep) {
    if (SortAndSweep::Sort(proxies_, sortedCount_, sortScratch_)) indexStale_ = true;
    sortedCount_ = proxies_.size();
    SortAndSweep::FindPairs(proxies_, matrix_, pairs_, openLists_);
  } else {
    AllPairs::FindPairs(proxies_, matrix_, pairs_);
  }
  PairOrder::Sort(pairs_, scratch_);

  // Begun = touching now and not at the end of the last step; both lists are sorted by key.
  begun_.clear();
  auto before = touching_.begin();
  for (const ProxyPair& p : pairs_) {
    while (before != touching_.end() && *before < p.key) ++before;
    if (before == touching_.end() || *before != p.key) begun_.push_back(p);
  }
  touching_.clear();
  for (const ProxyPair& p : pairs_) touching_.push_back(p.key);
}

void PhysicsWorld::Deliver() {
  for (const ProxyPair& p : begun_) {
    BoxCollider* a = proxies_[p.a].collider;
    BoxCollider* b = proxies_[p.b].collider;
    if (!a || !b || !a->TakesPart() || !b->TakesPart()) continue;
    // The lower serial's entity hears first, so the order does not depend on the sweep.
    if (b->Serial() < a->Serial()) std::swap(a, b);
    const bool trigger = a->isTrigger || b->isTrigger;
    const Handle<Entity> ea(&a->GetEntity());
    const Handle<Entity> eb(&b->GetEntity());
    Notify(ea, eb, trigger);
    Notify(eb, ea, trigger);
  }
  begun_.clear();
}

void PhysicsWorld::JoinPending() {
  for (BoxCollider* c : pending_) Join(*c);
  pending_.clear();
}

void PhysicsWorld::Join(BoxCollider& collider) {
  collider.pending_ = false;
  std::uint32_t ticket;
  if (freeTickets_.empty()) {
    ticket = static_cast<std::uint32_t>(proxyOfTicket_.size());
    proxyOfTicket_.push_back(0);
  } else {
    ticket = freeTickets_.back();
    freeTickets_.pop_back();
  }
  collider.ticket_ = ticket;
  // The entity's slot in the book: the one of its other colliders here, else a new one.
  Entity& entity = collider.GetEntity();
  std::uint32_t slot = entity.PlacementSlot();
  if (entity.PlacementBookOf() != this) {
    if (freeSlots_.empty()) {
      slot = static_cast<std::uint32_t>(changedAt_.size());
      changedAt_.push_back(0);
      slotColliders_.push_back(0);
    } else {
      slot = freeSlots_.back();
      freeSlots_.pop_back();
    }
    entity.KeepPlacementIn(this, slot);
  }
  ++slotColliders_[slot];
  collider.slot_ = slot;
  changedAt_[slot] = refresh_;  // a new proxy is refreshed at its first step
  proxyOfTicket_[ticket] = static_cast<std::uint32_t>(proxies_.size());
  Proxy p;
  p.id = collider.serial_;
  p.ticket = ticket;
  p.slot = slot;
  p.entity = &entity;
  p.collider = &collider;
  proxies_.push_back(p);
}

void PhysicsWorld::Reindex() {
  for (std::size_t i = 0; i < proxies_.size(); ++i) {
    if (proxies_[i].collider) proxyOfTicket_[proxies_[i].ticket] = static_cast<std::uint32_t>(i);
  }
  indexStale_ = false;
}

void PhysicsWorld::Add(BoxCollider& collider) {
  assert(!collider.physics_ && "a collider joins once");
  collider.physics_ = this;
  collider.serial_ = nextSerial_++;
  if (locked_) {
    collider.pending_ = true;
    pending_.push_back(&collider);
  } else {
    Join(collider);
  }
}

void PhysicsWorld::Remove(BoxCollider& collider) {
  assert(collider.physics_ == this);
  collider.physics_ = nullptr;
  if (collider.pending_) {
    collider.pending_ = false;
    std::erase(pending_, &collider);
    return;
  }
  if (indexStale_) Reindex();
  Proxy& p = proxies_[proxyOfTicket_[collider.ticket_]];
  assert(p.collider == &collider);
  freeTickets_.push_back(collider.ticket_);
  if (--slotColliders_[collider.slot_] == 0) {
    collider.GetEntity().KeepPlacementIn(nullptr, 0);
    freeSlots_.push_back(collider.slot_);
  }
  p.collider = nullptr;
  p.active = false;
  ++removed_;
}

void PhysicsWorld::Add(Rigidbody& body) {
  assert(!body.physics_ && "a body joins once");
  body.physics_ = this;
  bodies_.push_back(&body);
}

void PhysicsWorld::Remove(Rigidbody& body) {
  assert(body.physics_ == this);
  body.physics_ = nullptr;
  std::erase(bodies_, &body);
}

bool PhysicsWorld::AreTouching(const BoxCollider& a, const BoxCollider& b) const {
  return std::binary_search(touching_.begin(), touching_.end(), PairKey(a.Serial(), b.Serial()));
}

template <class Visit>
void PhysicsWorld::ForEachCandidate(std::uint32_t layerMask, Visit&& visit) const {
  auto consider = [&](BoxCollider* c) {
    if (!c || !c->TakesPart() || !InMask(layerMask, c->Layer())) return;
    visit(*c, Edges::Of(c->WorldBox()));
  };
  for (const Proxy& p : proxies_) {
    if (!p.collider) continue;
    if (changedAt_[p.slot] == refresh_) {
      consider(p.collider);
    } else if (p.active && InMask(layerMask, p.layer)) {
      // Nothing of it changed since the last refresh: the proxy holds its current box, and the
      // collider and its entity need not be read.
      visit(*p.collider, Edges{p.minX, p.maxX, p.minY, p.maxY});
    }
  }
  for (BoxCollider* c : pending_) consider(c);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                                 std::uint32_t layerMask) const {
  std::vector<RaycastHit> hits;
  if (!(distance >= 0)) return hits;
  const float length = direction.Length();
  const Vec2 dir = length > 0 ? direction / length : Vec2{};
  ForEachCandidate(layerMask, [&](BoxCollider& c, const Edges& box) {
    // Slab test: the part of the ray inside the box on each axis, intersected.
    float enter = 0;
    float leave = distance;
    const float o[2] = {origin.x, origin.y};
    const float d[2] = {dir.x, dir.y};
    const float lo[2] = {box.minX, box.minY};
    const float hi[2] = {box.maxX, box.maxY};
    for (int axis = 0; axis < 2; ++axis) {
      if (d[axis] == 0) {
        if (o[axis] < lo[axis] || o[axis] > hi[axis]) return;
        continue;
      }
      float t1 = (lo[axis] - o[axis]) / d[axis];
      float t2 = (hi[axis] - o[axis]) / d[axis];
      if (t1 > t2) std::swap(t1, t2);
      enter = std::max(enter, t1);
      leave = std::min(leave, t2);
      if (enter > leave) return;
    }
    hits.push_back({&c, &c.GetEntity(), origin + dir * enter, enter});
  });
  std::sort(hits.begin(), hits.end(), [](const RaycastHit& x, const RaycastHit& y) {
    if (x.distance != y.distance) return x.distance < y.distance;
    return x.collider->Serial() < y.collider->Serial();
  });
  return hits;
}

std::vector<BoxCollider*> PhysicsWorld::PointHits(Vec2 point, std::uint32_t layerMask) const {
  std::vector<BoxCollider*> hits;
  ForEachCandidate(layerMask, [&](BoxCollider& c, const Edges& box) {
    if (box.Contains(point)) hits.push_back(&c);
  });
  std::sort(hits.begin(), hits.end(), [](const BoxCollider* x, const BoxCollider* y) { return x->Serial() < y->Serial(); });
  return hits;
}

std::vector<BoxCollider*> PhysicsWorld::OverlapCircle(Vec2 center, float radius, std::uint32_t layerMask) const {
  std::vector<BoxCollider*> hits;
  if (!(radius >= 0)) return hits;
  ForEachCandidate(layerMask, [&](BoxCollider& c, const Edges& box) {
    const Vec2 nearest{std::clamp(center.x, box.minX, box.maxX), std::clamp(center.y, box.minY, box.maxY)};
    const Vec2 gap = center - nearest;
    if (gap.Dot(gap) <= radius * radius) hits.push_back(&c);
  });
  std::sort(hits.begin(), hits.end(), [](const BoxCollider* x, const BoxCollider* y) { return x->Serial() < y->Serial(); });
  return hits;
}

}  // namespace lh
