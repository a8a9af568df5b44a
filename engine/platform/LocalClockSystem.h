#pragma once
// Puts a local wall clock into the running world, so that what reads the date and time (the energy
// clock, the free-reward wait) can be given a fixed clock by tests and headless runs. A world that
// has none reads the machine's clock.

#include <memory>
#include <utility>

#include "engine/core/World.h"
#include "engine/core/WorldSystem.h"
#include "engine/platform/LocalClock.h"

namespace lh {

class LocalClockSystem : public WorldSystem {
 public:
  explicit LocalClockSystem(std::unique_ptr<LocalClock> clock) : clock_(std::move(clock)) {}

  LocalClock& Clock() { return *clock_; }

  /// The clock of `world`: its LocalClockSystem's, or the machine's when it has none.
  static const LocalClock& Of(const World& world) {
    static const SystemLocalClock machine;
    const auto* system = world.GetSystem<LocalClockSystem>();
    if (system) return *system->clock_;
    return machine;
  }

 private:
  std::unique_ptr<LocalClock> clock_;
};

}  // namespace lh
