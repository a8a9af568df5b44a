#include "engine/core/LifeTable.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace lh {
namespace {

struct Places {
  std::mutex mutex;
  /// Places given back, the last one first: the next object takes the place of the last one gone.
  std::vector<std::uint32_t> freed;
  /// The next place never handed out (place 0 never is).
  std::uint32_t next = 1;
};

Places& ThePlaces() {
  // Never destroyed: objects may end their lives during the program's exit, after every static is gone.
  static Places* places = new Places;
  return *places;
}

}  // namespace

ObjectLife LifeTable::Begin() {
  Places& all = ThePlaces();
  std::lock_guard lock(all.mutex);
  std::uint32_t place;
  if (!all.freed.empty()) {
    place = all.freed.back();
    all.freed.pop_back();
  } else {
    place = all.next++;
    const std::uint32_t block = place >> kBlockBits;
    if (block >= kBlocks) {
      std::fputs("lanehold: more live objects than the life table holds\n", stderr);
      std::abort();
    }
    if (!blocks_[block]) blocks_[block] = new std::atomic<std::uint32_t>[kBlockPlaces]();
  }
  return {place, CountAt(place)};
}

void LifeTable::End(ObjectLife life) {
  if (life.count == ObjectLife::kNone) return;
  Places& all = ThePlaces();
  std::lock_guard lock(all.mutex);
  std::uint32_t next = life.count + 1;
  if (next == ObjectLife::kNone) next = 0;  // after four billion lives in one place, start again
  Count(life.place).store(next, std::memory_order_relaxed);
  all.freed.push_back(life.place);
}

}  // namespace lh
