#pragma once
// The lives of the engine's objects as handles see them: one counter per live object, in a table of
// its own.
//
// An object takes a place in the table when it is made and gives it back when its life ends; the
// counter of the place goes up by one then, so every handle that remembers the old count reads as
// empty from that moment, and the place can go to the next object made at once. A handle checks its
// target by reading one four-byte counter. The places of a battle's characters are handed out in the
// order they are made, so the counters of one character share a cache line and the table of ten
// thousand characters fits in the processor's second-level cache, where a block of its own per object
// (kept next to whatever the heap gave out after it) costs a line per handle followed.
//
// Places are taken and given back under a lock; reading a counter takes none.

#include <atomic>
#include <cstdint>

namespace lh {

/// One object's life: its place in the table and the count there while it lives.
struct ObjectLife {
  /// The count no place ever holds: the life of no object, or of one whose life has ended.
  static constexpr std::uint32_t kNone = 0xffffffffu;

  std::uint32_t place = 0;
  std::uint32_t count = kNone;

  /// True while the object this life was taken from lives.
  bool Current() const;
};

class LifeTable {
 public:
  /// Places per block of the table; the first block is there before any object is made.
  static constexpr unsigned kBlockBits = 16;
  static constexpr std::uint32_t kBlockPlaces = 1u << kBlockBits;
  /// Blocks the table can have: room for 64 million live objects.
  static constexpr std::uint32_t kBlocks = 1024;

  /// A life for an object being made.
  static ObjectLife Begin();
  /// Ends `life` (taken from Begin): handles that hold it read as empty from now on.
  static void End(ObjectLife life);

  /// The count at `place` now.
  static std::uint32_t CountAt(std::uint32_t place) { return Count(place).load(std::memory_order_relaxed); }

 private:
  static std::atomic<std::uint32_t>& Count(std::uint32_t place) {
    return blocks_[place >> kBlockBits][place & (kBlockPlaces - 1)];
  }

  // Place 0 of the first block is never handed out: it holds 0, which is not `kNone`, so the life of
  // no object is never current.
  static inline std::atomic<std::uint32_t> firstBlock_[kBlockPlaces];
  static inline std::atomic<std::uint32_t>* blocks_[kBlocks] = {firstBlock_};
};

inline bool ObjectLife::Current() const { return LifeTable::CountAt(place) == count; }

}  // namespace lh
