#pragma once
// The desktop stand-in for an ad network. A shown ad is a full-screen "video": a dark overlay on its
// own top layer (20, above the door curtain) with the network's name, a countdown of a few real
// seconds and a skip control; when it ends the network reports finished, skipped or failed. Whether
// a placement fills and how its video ends are build settings, so every fallback can be played:
//
//   <Setting name="ads.B.rewarded.ready" value="false"/>    <!-- network B has no rewarded video -->
//   <Setting name="ads.C.rewardedVideo.outcome" value="skipped"/>
//   <Setting name="ads.videoSeconds" value="3"/>           <!-- length of a video, real seconds -->
//
// The network runs on the game's thread: Tick advances loads and the countdown on real time, and
// the overlay's skip button ends the video. Notices still go through the queue of AdNetwork.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/platform/AdNetwork.h"

namespace lh {

class Entity;
class Label;
class Settings;
class World;

struct SimulatedAdPlacement {
  std::string name;
  bool fills = true;                       ///< a load finds an ad to show
  AdOutcome outcome = AdOutcome::Finished; ///< how its video ends unless the viewer skips it
  bool rewarded = false;                   ///< a finished video earns the reward
  bool banner = false;                     ///< a strip at the bottom that stays until hidden
  bool autoLoad = false;                   ///< loaded at initialise and again after every show
};

struct SimulatedAdOptions {
  double videoSeconds = 3;  ///< length of a video, real seconds
  double loadSeconds = 0.5; ///< time a load takes, real seconds
  /// Reward of a finished rewarded video as the network reports it.
  double rewardAmount = 1;
  std::string rewardType = "Reward";
  std::vector<SimulatedAdPlacement> placements;

  /// Overrides the defaults above with the settings "ads.videoSeconds", "ads.loadSeconds" and, per
  /// placement, "ads.<network>.<placement>.ready" (true/false) and ".outcome"
  /// (finished/skipped/failed). A value that is not one of these is logged and ignored.
  void ReadSettings(const Settings& settings, const std::string& network);
};

class SimulatedAdNetwork : public AdNetwork {
 public:
  SimulatedAdNetwork(World& world, std::string name, SimulatedAdOptions options);
  ~SimulatedAdNetwork() override;

  void Initialize(const std::string& appKey) override;
  bool IsInitialized() const override { return initialized_; }
  void Load(const std::string& placement) override;
  bool IsReady(const std::string& placement) const override;
  bool Show(const std::string& placement) override;
  void Hide(const std::string& placement) override;
  void SetPaused(bool paused) override { paused_ = paused; }
  void Tick(double realSeconds) override;

  /// The viewer presses the skip control of the video on screen.
  void Skip();
  /// A video (not a banner) is on screen.
  bool IsShowing() const { return showing_.has_value(); }
  /// The placement on screen, or empty.
  std::string Showing() const { return showing_ ? showing_->placement : std::string(); }
  /// The overlay of the video on screen (or of the banner), null when none.
  Entity* Overlay() const;
  bool IsPaused() const { return paused_; }
  const SimulatedAdOptions& Options() const { return options_; }

 private:
  struct PlacementState {
    SimulatedAdPlacement config;
    bool ready = false;
    double loadDoneAt = -1;  ///< real seconds at which a running load ends; -1 when none runs
  };
  struct Video {
    std::string placement;
    double endsAt = 0;  ///< real seconds
    double startedAt = 0;
  };

  PlacementState* Find(const std::string& placement);
  const PlacementState* Find(const std::string& placement) const;
  void End(AdOutcome outcome);
  /// The overlay's root on its own layer, with the camera that draws it (and, when it
  /// `takesTouches`, hands it the presses first), kept across scene loads.
  Entity& BuildOverlayRoot(const std::string& name, bool takesTouches);
  void BuildVideoOverlay(const std::string& placement);
  void BuildBanner(const std::string& placement);
  void DestroyOverlay(Handle<Entity>& overlay);

  World& world_;
  SimulatedAdOptions options_;
  std::vector<PlacementState> placements_;
  bool initialized_ = false;
  bool paused_ = false;
  double now_ = 0;  ///< real seconds at the last Tick
  std::optional<Video> showing_;
  Handle<Entity> videoOverlay_;
  Handle<Label> countdown_;
  Handle<Entity> bannerOverlay_;
  std::string bannerPlacement_;
};

}  // namespace lh
