#include "engine/core/ObjectArena.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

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
/// Memory an arena takes at a time, from the region shared by all arenas.
constexpr std::size_t kBlockBytes = 64 * 1024;
/// The shared region is taken from the system in pieces of this size, aligned to it. Past the first
/// few, the system is asked to back each with one large page where it can: ten thousand characters
/// then lie on a few dozen pages instead of thousands, and the processor finds their addresses
/// without walking the page tables at every other object. The first pieces keep small pages, so a
/// game with few objects neither waits for large pages to be cleared nor holds memory it does not use.
constexpr std::size_t kRegionBytes = 2 * 1024 * 1024;
constexpr int kRegionsOnSmallPages = 2;

/// A place given back, waiting to be handed out again.
struct FreePlace {
  FreePlace* next;
};

struct Arena {
  FreePlace* freed = nullptr;
  char* next = nullptr;  // the next place never handed out, in the newest block
  char* end = nullptr;
  std::size_t blocks = 0;  // blocks taken so far
};

/// Where the first place of an arena's block `block` starts in it, in bytes. Places of a whole number
/// of lines (four, eight) put what the frame passes read (their first lines) on the same few line
/// numbers of every block; as the cache files a line by its number, those lines of thousands of
/// objects would then crowd into a fraction of the cache's sets and push each other out while the
/// rest stay empty. Each next block of the arena starts one line further on, so that over its
/// blocks the objects' first lines fall on every line number alike.
std::size_t FirstPlaceOffset(std::size_t placeSize, std::size_t block) {
  const std::size_t lines = placeSize / kLine;
  return lines > 1 ? block % lines * kLine : 0;
}

/// Places up to 64 bytes in steps of 16 (four arenas), larger ones in whole cache lines.
constexpr std::size_t kArenas = kLine / kSmallGrain + kLargest / kLine;

std::size_t ArenaOf(std::size_t size) {
  if (size <= kLine) return (size + kSmallGrain - 1) / kSmallGrain - 1;
  return kLine / kSmallGrain + (size + kLine - 1) / kLine - 2;
}

/// A region of kRegionBytes on an address that is a multiple of it, never given back; on large pages
/// when `large`.
char* NewRegion(bool large) {
#if defined(__linux__)
  // Twice the size, then the parts before and after the aligned region are given back.
  void* mapped = mmap(nullptr, 2 * kRegionBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  char* start = static_cast<char*>(mapped);
  const std::size_t lead = (kRegionBytes - reinterpret_cast<std::uintptr_t>(start) % kRegionBytes) % kRegionBytes;
  if (lead > 0) munmap(start, lead);
  munmap(start + lead + kRegionBytes, kRegionBytes - lead);
  char* region = start + lead;
#if defined(MADV_HUGEPAGE)
  if (large) madvise(region, kRegionBytes, MADV_HUGEPAGE);  // only a hint: small pages serve as well
#else
  (void)large;
#endif
  return region;
#else
  (void)large;
  return static_cast<char*>(::operator new(kRegionBytes, std::align_val_t{kRegionBytes}));
#endif
}

struct Arenas {
  std::mutex mutex;
  std::array<Arena, kArenas> arenas{};
  char* regionNext = nullptr;  // the part of the newest region no arena has taken yet
  char* regionEnd = nullptr;
  int regions = 0;

  /// A new block of `bytes` (a multiple of 64, at most kBlockBytes) for an arena.
  char* TakeBlock(std::size_t bytes) {
    if (static_cast<std::size_t>(regionEnd - regionNext) < bytes) {
      // The rest of the old region (less than a block) stays unused.
      regionNext = NewRegion(regions++ >= kRegionsOnSmallPages);
      regionEnd = regionNext + kRegionBytes;
    }
    char* block = regionNext;
    regionNext += bytes;
    return block;
  }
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
    const std::size_t offset = FirstPlaceOffset(placeSize, arena.blocks++);
    const std::size_t places = (kBlockBytes - offset) / placeSize;
    const std::size_t bytes = (offset + places * placeSize + kLine - 1) / kLine * kLine;  // the next block on a line
    arena.next = all.TakeBlock(bytes) + offset;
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
