/*
 * Plays the part of an ad network inside the game: requests turn into timed loads and on-screen
 * overlays, and results are posted as AdNotice objects. Load sets a deadline for a placement, Tick
 * passes it and marks the placement ready, Show uses that readiness up and builds an overlay, and
 * End closes a video whether Tick or Skip asked for it. A banner goes from Show to Hide and has no
 * timer. Deadlines are compared with now_, which only Tick moves after construction, and neither
 * Load nor Show succeeds before Initialize.
 */
#include "engine/platform/SimulatedAdNetwork.h"

#include <cmath>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventCamera.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/SpriteWidget.h"

namespace lh {

namespace {

/// The overlay's own layer (20), drawn by its own camera above the dialogs, the tutorials, the rating
/// popup and the door curtain.
constexpr int kOverlayLayer = 20;
/// Above the door curtain's camera (30).
constexpr int kOverlayCameraDepth = 40;
/// One world unit is 360 virtual pixels: the overlay root scales its children to virtual pixels.
constexpr float kPixel = 1.0f / 360.0f;
/// A failing video reports its error this long after it opened, real seconds.
constexpr double kFailAfterSeconds = 0.5;

std::optional<bool> ParseBool(const std::string& text) {
  if (text == "true") return true;
  if (text == "false") return false;
  return std::nullopt;
}

std::optional<AdOutcome> ParseOutcome(const std::string& text) {
  if (text == "finished") return AdOutcome::Finished;
  if (text == "skipped") return AdOutcome::Skipped;
  if (text == "failed") return AdOutcome::Failed;
  return std::nullopt;
}

// Accepts a finite number that is not negative and takes up the whole text. For "3s" std::stod
// stops after one character, so used is 1 while the size is 2 and the text is refused; "nan" and
// "inf" parse but fail isfinite. Text without a number makes std::stod throw, which ends in
// nullopt as well.
std::optional<double> ParseSeconds(const std::string& text) {
  try {
    size_t used = 0;
    const double value = std::stod(text, &used);
    if (used == text.size() && std::isfinite(value) && value >= 0) return value;
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

// The layer is set on each child by itself, because the overlay's camera draws layer 20 alone and
// a child on another layer would not appear.
Entity& Child(World& world, Entity& parent, const char* name, Vec2 position) {
  Entity& e = world.CreateEntity(name, &parent);
  e.SetLayer(kOverlayLayer);
  e.SetLocalPosition(position);
  return e;
}

Label& AddLabel(Entity& e, const std::string& text, float fontSize, int depth) {
  Label& label = e.AddComponent<Label>();
  label.fontSize = fontSize;
  label.outline = 2;
  label.depth = depth;
  label.size = {1000, fontSize * 1.5f};
  label.SetText(text);
  return label;
}

}  // namespace

// A missing key or a refused value leaves the field as it was. The placements must be filled in
// before this call, since the keys are built from their names: network "B" with placement
// "rewarded" reads "ads.B.rewarded.ready".
void SimulatedAdOptions::ReadSettings(const Settings& settings, const std::string& network) {
  auto seconds = [&](const char* key, double& into) {
    if (!settings.Has(key)) return;
    if (auto value = ParseSeconds(settings.Get(key))) {
      into = *value;
    } else {
      Log::Warning(std::string("Ad setting ") + key + " is not a number of seconds: " + settings.Get(key));
    }
  };
  seconds("ads.videoSeconds", videoSeconds);
  seconds("ads.loadSeconds", loadSeconds);
  for (SimulatedAdPlacement& p : placements) {
    const std::string prefix = "ads." + network + "." + p.name;
    if (settings.Has(prefix + ".ready")) {
      if (auto ready = ParseBool(settings.Get(prefix + ".ready"))) {
        p.fills = *ready;
      } else {
        Log::Warning("Ad setting " + prefix + ".ready is neither true nor false: " + settings.Get(prefix + ".ready"));
      }
    }
    if (settings.Has(prefix + ".outcome")) {
      if (auto outcome = ParseOutcome(settings.Get(prefix + ".outcome"))) {
        p.outcome = *outcome;
      } else {
        Log::Warning("Ad setting " + prefix + ".outcome is not finished, skipped or failed: " +
                     settings.Get(prefix + ".outcome"));
      }
    }
  }
}

SimulatedAdNetwork::SimulatedAdNetwork(World& world, std::string name, SimulatedAdOptions options)
    : AdNetwork(std::move(name)), world_(world), options_(std::move(options)) {
  // Reads options_, as the parameter has been moved from. The list does not grow after this, which
  // keeps the pointers returned by Find valid.
  for (const SimulatedAdPlacement& p : options_.placements) placements_.push_back({p, false, -1});
  // Without a start value, a load asked for before the first Tick would be timed from 0 and could
  // end at once on that Tick.
  now_ = world_.GetTime().RealTimeSinceStartup();
}

SimulatedAdNetwork::~SimulatedAdNetwork() {
  DestroyOverlay(videoOverlay_);
  DestroyOverlay(bannerOverlay_);
}

SimulatedAdNetwork::PlacementState* SimulatedAdNetwork::Find(const std::string& placement) {
  for (PlacementState& p : placements_)
    if (p.config.name == placement) return &p;
  return nullptr;
}

const SimulatedAdNetwork::PlacementState* SimulatedAdNetwork::Find(const std::string& placement) const {
  for (const PlacementState& p : placements_)
    if (p.config.name == placement) return &p;
  return nullptr;
}

void SimulatedAdNetwork::Initialize(const std::string& appKey) {
  // A second call starts no loads but still posts Initialized. The flag is set before the loop
  // because Load refuses to work without it.
  if (!initialized_) {
    initialized_ = true;
    for (PlacementState& p : placements_)
      if (p.config.autoLoad) Load(p.config.name);
  }
  AdNotice notice;
  notice.kind = AdNotice::Kind::Initialized;
  notice.detail = appKey;
  Post(std::move(notice));
}

void SimulatedAdNetwork::Load(const std::string& placement) {
  PlacementState* p = Find(placement);
  if (!initialized_ || !p) {
    AdNotice notice;
    notice.kind = AdNotice::Kind::FailedToLoad;
    notice.placement = placement;
    notice.detail = initialized_ ? "no such placement" : "network not initialised";
    Post(std::move(notice));
    return;
  }
  // A placement that is ready or loading is left alone with no new notice, so a repeated call does
  // not push the deadline back.
  if (p->ready || p->loadDoneAt >= 0) return;
  p->loadDoneAt = now_ + options_.loadSeconds;
}

bool SimulatedAdNetwork::IsReady(const std::string& placement) const {
  const PlacementState* p = Find(placement);
  return initialized_ && p && p->ready;
}

bool SimulatedAdNetwork::Show(const std::string& placement) {
  PlacementState* p = Find(placement);
  // A running video blocks any further show, while a banner blocks only another banner, so a video
  // may open over a banner.
  const bool busy = showing_.has_value() || (p && p->config.banner && bannerOverlay_);
  if (!initialized_ || !p || !p->ready || busy) {
    AdNotice notice;
    notice.kind = AdNotice::Kind::ShowFailed;
    notice.placement = placement;
    notice.detail = !initialized_ ? "network not initialised" : busy ? "an ad is on screen" : "nothing ready";
    Post(std::move(notice));
    return false;
  }
  // One load pays for one show: the placement needs another load before IsReady is true again.
  p->ready = false;
  AdNotice opened;
  opened.kind = AdNotice::Kind::Opened;
  opened.placement = placement;
  Post(opened);
  // A banner does not set showing_, so Tick does not time it and it stays until Hide.
  if (p->config.banner) {
    bannerPlacement_ = placement;
    BuildBanner(placement);
    return true;
  }
  showing_ = Video{placement, now_ + options_.videoSeconds, now_};
  BuildVideoOverlay(placement);
  AdNotice started = opened;
  started.kind = AdNotice::Kind::Started;
  Post(started);
  return true;
}

void SimulatedAdNetwork::Hide(const std::string& placement) {
  // A video's placement is not stored in bannerPlacement_, so this call cannot end a video.
  if (placement != bannerPlacement_ || !bannerOverlay_) return;
  DestroyOverlay(bannerOverlay_);
  bannerPlacement_.clear();
  AdNotice closed;
  closed.kind = AdNotice::Kind::Closed;
  closed.placement = placement;
  Post(std::move(closed));
}

void SimulatedAdNetwork::Tick(double realSeconds) {
  now_ = realSeconds;
  // Loads are settled before the video below. A reload that End starts is therefore looked at on
  // the next Tick at the earliest, even when loadSeconds is 0.
  for (PlacementState& p : placements_) {
    if (p.loadDoneAt < 0 || now_ < p.loadDoneAt) continue;
    // Back to -1, so that Load accepts the placement again even after a load that found nothing.
    p.loadDoneAt = -1;
    p.ready = p.config.fills;
    AdNotice notice;
    notice.kind = p.ready ? AdNotice::Kind::Loaded : AdNotice::Kind::FailedToLoad;
    notice.placement = p.config.name;
    if (!p.ready) notice.detail = "no fill";
    Post(notice);
    if (p.ready && p.config.autoLoad) {
      AdNotice availability = notice;
      availability.kind = AdNotice::Kind::AvailabilityChanged;
      availability.available = true;
      Post(std::move(availability));
    }
  }
  if (!showing_) return;
  const PlacementState* p = Find(showing_->placement);
  const AdOutcome planned = p ? p->config.outcome : AdOutcome::Finished;
  // The planned ending: a failing video breaks off at once, a viewer who skips does so half-way.
  if (planned == AdOutcome::Failed && now_ >= showing_->startedAt + kFailAfterSeconds) {
    End(AdOutcome::Failed);
    return;
  }
  // For a video opened at 10 that ends at 13, the half-way point is 11.5.
  if (planned == AdOutcome::Skipped && now_ >= (showing_->startedAt + showing_->endsAt) / 2) {
    End(AdOutcome::Skipped);
    return;
  }
  if (now_ >= showing_->endsAt) {
    End(AdOutcome::Finished);
    return;
  }
  if (Label* label = countdown_.Get()) {
    // Rounded up, so 2.6 seconds left show as 3. The returns above leave only the case with some
    // time left, so the label is never set to 0 here.
    label->SetText(std::to_string(static_cast<int>(std::ceil(showing_->endsAt - now_))));
  }
}

void SimulatedAdNetwork::Skip() {
  if (showing_) End(AdOutcome::Skipped);
}

// Needs a video in showing_. The notices go out in a fixed order: Rewarded for a finished rewarded
// video, then Finished with the outcome, then Closed. Skipped and failed videos post Finished too,
// so a listener has to read outcome. For an autoLoad placement, availability false and a new load
// follow.
void SimulatedAdNetwork::End(AdOutcome outcome) {
  // Copied, as the reset below destroys the string that showing_ holds.
  const std::string placement = showing_->placement;
  showing_.reset();
  DestroyOverlay(videoOverlay_);
  PlacementState* p = Find(placement);
  AdNotice notice;
  notice.placement = placement;
  if (outcome == AdOutcome::Finished && p && p->config.rewarded) {
    notice.kind = AdNotice::Kind::Rewarded;
    notice.rewardAmount = options_.rewardAmount;
    notice.rewardType = options_.rewardType;
    Post(notice);
  }
  notice.kind = AdNotice::Kind::Finished;
  notice.outcome = outcome;
  Post(notice);
  notice.kind = AdNotice::Kind::Closed;
  Post(notice);
  if (p && p->config.autoLoad) {
    AdNotice availability;
    availability.kind = AdNotice::Kind::AvailabilityChanged;
    availability.placement = placement;
    availability.available = false;
    Post(std::move(availability));
    Load(placement);
  }
}

Entity* SimulatedAdNetwork::Overlay() const {
  if (Entity* video = videoOverlay_.Get()) return video;
  return bannerOverlay_.Get();
}

void SimulatedAdNetwork::DestroyOverlay(Handle<Entity>& overlay) {
  if (Entity* e = overlay.Get()) {
    // The entity is destroyed only while world_ is the current world, which keeps the destructor
    // from calling into a world that is no longer current. The handle is cleared in either case.
    if (World::HasCurrent() && &World::Current() == &world_) world_.Destroy(*e);
  }
  overlay.Reset();
}

Entity& SimulatedAdNetwork::BuildOverlayRoot(const std::string& name, bool takesTouches) {
  Entity& root = world_.CreateEntity(name);
  root.SetLayer(kOverlayLayer);
  root.SetLocalScale({kPixel, kPixel});
  root.KeepOnSceneLoad();
  root.AddComponent<Panel>().depth = 1;
  Entity& camera = Child(world_, root, "Camera", {});
  camera.AddComponent<Camera>().SetCullingMask(1u << kOverlayLayer);
  camera.GetComponent<Camera>()->depth = kOverlayCameraDepth;
  if (takesTouches) camera.AddComponent<EventCamera>();
  return root;
}

void SimulatedAdNetwork::BuildVideoOverlay(const std::string& placement) {
  Entity& root = BuildOverlayRoot("Ad Video " + Name(), true);

  // The backdrop covers the game and swallows every press meant for it.
  Entity& backdrop = Child(world_, root, "Backdrop", {});
  auto& screen = backdrop.AddComponent<SpriteWidget>();
  screen.size = {4000, 4000};
  screen.color = {0.05f, 0.05f, 0.08f, 0.96f};
  backdrop.AddComponent<BoxCollider>();
  screen.fitCollider = true;
  screen.FitCollider();

  Entity& title = Child(world_, root, "Title", {0, 120});
  AddLabel(title, "Ad network " + Name() + " - " + placement, 40, 2);
  Entity& countdown = Child(world_, root, "Countdown", {0, 0});
  countdown_ = &AddLabel(countdown, std::to_string(static_cast<int>(std::ceil(options_.videoSeconds))), 96, 2);

  Entity& skip = Child(world_, root, "SkipButton", {520, 290});
  auto& look = skip.AddComponent<SpriteWidget>();
  look.size = {180, 70};
  look.color = {0.35f, 0.35f, 0.4f, 1};
  look.depth = 3;
  skip.AddComponent<BoxCollider>();
  look.fitCollider = true;
  look.FitCollider();
  Button& button = skip.AddComponent<Button>();
  // The action holds this, so the network object has to live as long as the button can be pressed.
  button.onClickAction = [this](Entity&) { Skip(); };
  Entity& caption = Child(world_, skip, "Caption", {});
  AddLabel(caption, "Skip", 32, 4).size = {180, 48};
  videoOverlay_ = &root;
}

void SimulatedAdNetwork::BuildBanner(const std::string& placement) {
  Entity& root = BuildOverlayRoot("Ad Banner " + Name(), false);
  // A standard banner, 320 × 50 device pixels at twice the density, along the bottom edge.
  Entity& strip = Child(world_, root, "Strip", {0, -310});
  auto& look = strip.AddComponent<SpriteWidget>();
  look.size = {640, 100};
  look.color = {0.1f, 0.1f, 0.12f, 0.9f};
  Entity& text = Child(world_, strip, "Caption", {});
  AddLabel(text, "Ad network " + Name() + " - " + placement, 28, 2).size = {620, 42};
  bannerOverlay_ = &root;
}

}  // namespace lh
