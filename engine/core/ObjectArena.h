#pragma once
// Memory for the objects a battle has thousands of (entities, components, the scheduler's tasks):
// one arena per object size, handing out places in the order the objects are made.
//
// A battle makes its characters one after the other and the frame passes walk them in that order.
// From the common heap, the objects of one kind lie between everything else a character brings
// (names, lists, other components, the tasks of the other kinds), several kilobytes apart; from an
// arena of their size they lie side by side, and a pass over thousands of them reads memory nearly
// in sequence, which the processor fetches ahead by itself. Places of more than 64 bytes start on a
// cache line, so what an object keeps in its first bytes for the frame passes is one or two lines.
//
// A freed place is handed out again first, to the next object of that size. The arenas take their
// memory in blocks from one shared region, which a big battle has on large pages (see
// ObjectArena.cpp). The memory of an arena is kept for the run (the next battle's characters take
// it again). Safe from any thread.

#include <cstddef>

namespace lh::ObjectArena {

/// The largest object an arena keeps; larger ones come from the common heap.
inline constexpr std::size_t kLargest = 4096;

/// A place for an object of `size` bytes, aligned to 16 bytes (to 64 above 64 bytes).
void* Allocate(std::size_t size);
/// Gives back a place `Allocate(size)` handed out, with the same `size`.
void Release(void* place, std::size_t size) noexcept;

/// Bytes an object of `size` takes in its arena (what `Allocate` rounds it up to).
std::size_t PlaceSize(std::size_t size);

/// False in a build with the address sanitizer: every object then comes from the common heap, so
/// that a use after free is caught as precisely as anywhere else.
bool KeepsPlaces();

}  // namespace lh::ObjectArena
