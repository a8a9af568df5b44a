/*
 * Takes a steady-clock reading during static initialization and measures from it, so system clock
 * changes don't matter.
 */
#include "engine/core/ProcessClock.h"

#include <chrono>

namespace lh {
namespace {

const std::chrono::steady_clock::time_point processStart = std::chrono::steady_clock::now();

}  // namespace

double ProcessWallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - processStart).count();
}

}  // namespace lh
