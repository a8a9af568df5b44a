/*
 * Builds the three desktop ad networks a manager owns and pumps them once per call. Create gives
 * each network its placement list, Make then lets the build settings adjust the options, and
 * TickAndDrain advances the networks and passes their notices to the owner's handler.
 */
#include "services/ads/AdNetworkSet.h"

#include "engine/core/World.h"
#include "engine/platform/SimulatedAdNetwork.h"

namespace lh {

namespace {
std::unique_ptr<AdNetwork> Make(World& world, const std::string& name, std::vector<SimulatedAdPlacement> placements) {
  SimulatedAdOptions options;
  options.placements = std::move(placements);
  // The placements are filled in first, so the settings are read into options that already list
  // them.
  options.ReadSettings(world.GetSettings(), name);
  return std::make_unique<SimulatedAdNetwork>(world, name, std::move(options));
}
}  // namespace

AdNetworkSet AdNetworkSet::Create(World& world, const std::string& rewardedPlacementC) {
  AdNetworkSet set;
  set.a = Make(world, "A",
               {{kInterstitial, true, AdOutcome::Finished, false, false, false},
                {kRewarded, true, AdOutcome::Finished, true, false, false},
                {kBanner, true, AdOutcome::Finished, false, true, false}});
  set.b = Make(world, "B",
               {{kInterstitial, true, AdOutcome::Finished, false, false, false},
                {kRewarded, true, AdOutcome::Finished, true, false, true}});
  set.c = Make(world, "C",
               {{kDefaultPlacementC, true, AdOutcome::Finished, false, false, true},
                {rewardedPlacementC, true, AdOutcome::Finished, true, false, true}});
  return set;
}

void AdNetworkSet::TickAndDrain(double realSeconds, const std::function<void(const AdNotice&)>& handle) {
  // Each network is ticked and drained before the next one ticks, in the order A, B, C. The
  // handler may call back into the networks, but must not replace the set, since the loop holds
  // raw pointers.
  for (AdNetwork* network : {a.get(), b.get(), c.get()}) {
    if (!network) continue;
    network->Tick(realSeconds);
    network->DrainNotices(handle);
  }
}

}  // namespace lh
