#pragma once
// What the battle benchmarks share: a five-lane battle of the shipped level table started on the
// headless game, and the one frame they measure.

#include <string>

namespace lh {
class World;
namespace test {
class HeadlessGame;
}
}  // namespace lh

namespace lh::bench {

/// A level of the shipped table with five lanes.
constexpr int kFiveLaneLevel = 45;

/// Starts the five-lane level on `game` and runs its first frame. Returns what went wrong, or an
/// empty text. With `quiet` the level's own waves are taken away and the battle cannot be lost by
/// dead units: only what the benchmark puts on the field fights.
std::string StartFiveLaneBattle(test::HeadlessGame& game, bool quiet);

/// One frame of the game: the frame every battle benchmark measures. Never inlined, so that an
/// instruction count can be taken of it alone:
///   valgrind --tool=callgrind --toggle-collect='lh::bench::MeasuredFrame*' <bench> --benchmark_filter=...
/// and the inclusive count divided by its number of calls is the cost of one frame.
void MeasuredFrame(World& world);

}  // namespace lh::bench
