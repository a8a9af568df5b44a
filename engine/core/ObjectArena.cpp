#include "engine/core/ObjectArena.h"

#include <array>
#include <mutex>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LH_ARENA_USES_HEAP 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define LH_ARENA_USES_HEAP 1
#endif

namespace lh::ObjectArena {
namespace {

constexpr std::size_t kSmallGrain = 16;
constexpr std::size_t kLine = 64;

}  // namespace

std::size_t PlaceSize(std::size_t size) {
  if (size == 0) size = 1;
  if (size <= kLine) return (size + kSmallGrain - 1) / kSmallGrain * kSmallGrain;
  return (size + kLine - 1) / kLine * kLine;
}

#ifdef LH_ARENA_USES_HEAP

bool KeepsPlaces() { return false; }
void* Allocate(std::size_t size) { return ::operator new(size); }
void Release(void* place, std::size_t) noexcept { ::operator delete(place); }

#else

namespace {
/// Memory an arena takes from the heap at a time.
constexpr std::size_t kBlockBytes = 64 * 1024;

/// A place given back, waiting to be handed out again.
struct FreePlace {
  FreePlace* next;
};

struct Arena {
  FreePlace* freed = nullptr;
  char* next = nullptr;  // the next place never handed out, in the newest block
  char* end = nullptr;
};

/// Places up to 64 bytes in steps of 16 (four arenas), larger ones in whole cache lines.
constexpr std::size_t kArenas = kLine / kSmallGrain + kLargest / kLine;

std::size_t ArenaOf(std::size_t size) {
  if (size <= kLine) return (size + kSmallGrain - 1) / kSmallGrain - 1;
  return kLine / kSmallGrain + (size + kLine - 1) / kLine - 2;
}

struct Arenas {
  std::mutex mutex;
  std::array<Arena, kArenas> arenas{};
};

Arenas& TheArenas() {
  // Never destroyed: objects may be freed during the program's exit, after every static is gone.
  static Arenas* arenas = new Arenas;
  return *arenas;
}

}  // namespace

bool KeepsPlaces() { return true; }

void* Allocate(std::size_t size) {
  if (size == 0) size = 1;
  if (size > kLargest) return ::operator new(size);
  const std::size_t placeSize = PlaceSize(size);
  Arenas& all = TheArenas();
  std::lock_guard lock(all.mutex);
  Arena& arena = all.arenas[ArenaOf(size)];
  if (FreePlace* place = arena.freed) {
    arena.freed = place->next;
    return place;
  }
  if (arena.next == arena.end) {
    const std::size_t places = kBlockBytes / placeSize;
    arena.next = static_cast<char*>(::operator new(places * placeSize, std::align_val_t{kLine}));
    arena.end = arena.next + places * placeSize;
  }
  void* place = arena.next;
  arena.next += placeSize;
  return place;
}

void Release(void* place, std::size_t size) noexcept {
  if (!place) return;
  if (size == 0) size = 1;
  if (size > kLargest) {
    ::operator delete(place);
    return;
  }
  Arenas& all = TheArenas();
  std::lock_guard lock(all.mutex);
  Arena& arena = all.arenas[ArenaOf(size)];
  auto* freed = static_cast<FreePlace*>(place);
  freed->next = arena.freed;
  arena.freed = freed;
}

#endif

}  // namespace lh::ObjectArena
