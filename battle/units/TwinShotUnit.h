#pragma once
// The kinds that shoot without an action change or animation: every shot lives a short while, and
// once the unit is upgraded a second shot follows the first. They differ only in those two times,
// which come from a table by kind:
//   06, the rapid kind: shots live 0.4 s, the second follows 0.3 s after the first;
//   08, the quick kind: shots live 0.3 s, the second follows 0.25 s after the first.
// Templates name the kinds' components "Unit06" and "Unit08".

#include <string_view>

#include "battle/units/UnitController.h"

namespace lh {

class TwinShotUnit : public UnitController {
 public:
  struct Timing {
    std::string_view unitID;
    /// Seconds each shot lives.
    float shotLifetime;
    /// Seconds from the first shot to the second one of an upgraded unit.
    float secondShotDelay;
  };
  static constexpr Timing kTimings[] = {{"06", 0.4f, 0.3f}, {"08", 0.3f, 0.25f}};

  /// The times of kind `unitID`; DataError for a kind that does not shoot this way.
  static const Timing& TimingOf(std::string_view unitID);

  static void Describe(ClassInfo<TwinShotUnit>& c) { c.Inherit<UnitController>(); }
  void Shoot() override;
};

class Unit06 final : public TwinShotUnit {
 public:
  static void Describe(ClassInfo<Unit06>& c) { c.Inherit<UnitController>(); }
};

class Unit08 final : public TwinShotUnit {
 public:
  static void Describe(ClassInfo<Unit08>& c) { c.Inherit<UnitController>(); }
};

}  // namespace lh
