#pragma once
// An ad network as the game sees it: initialise with the app key, load a placement, ask whether it
// is ready, show it, and hear back through notifications. A network may report from any thread;
// its notifications wait in a queue that the game drains on its main thread, once per frame, so
// everything a notification causes (a reward payout above all) runs on the game's thread.

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace lh {

/// How a shown video ended.
enum class AdOutcome { Finished, Skipped, Failed };

struct AdNotice {
  enum class Kind {
    Initialized,          ///< the network took the app key
    Loaded,               ///< `placement` is ready to show
    FailedToLoad,         ///< the load of `placement` found nothing to show
    Opened,               ///< the full-screen ad covers the game
    Started,              ///< the video began to play
    Rewarded,             ///< a rewarded video was watched to the end: the reward is due
    Finished,             ///< the video ended with `outcome`
    Closed,               ///< the ad left the screen
    ShowFailed,           ///< a show request found nothing to show
    AvailabilityChanged,  ///< `available` tells whether `placement` is ready now
    LeftApplication,      ///< the viewer followed the ad out of the game
  };
  Kind kind = Kind::Loaded;
  std::string network;    ///< the network's name ("A", "B", "C")
  std::string placement;  ///< the placement it concerns, empty for the whole network
  AdOutcome outcome = AdOutcome::Finished;
  bool available = false;
  /// Reward of a Rewarded notice: amount and type as the network names them.
  double rewardAmount = 0;
  std::string rewardType;
  std::string detail;     ///< free text for the log
};

/// Name of a notice kind, for log lines ("Loaded", "Rewarded", ...).
const char* ToString(AdNotice::Kind kind);
/// "finished", "skipped" or "failed".
const char* ToString(AdOutcome outcome);

class AdNetwork {
 public:
  explicit AdNetwork(std::string name) : name_(std::move(name)) {}
  virtual ~AdNetwork() = default;
  AdNetwork(const AdNetwork&) = delete;
  AdNetwork& operator=(const AdNetwork&) = delete;

  const std::string& Name() const { return name_; }

  /// Takes the app key; placements the network fills by itself start loading.
  virtual void Initialize(const std::string& appKey) = 0;
  virtual bool IsInitialized() const = 0;
  /// Starts loading `placement`; a Loaded or FailedToLoad notice follows.
  virtual void Load(const std::string& placement) = 0;
  virtual bool IsReady(const std::string& placement) const = 0;
  /// Shows `placement` when it is ready (true); otherwise a ShowFailed notice and false.
  virtual bool Show(const std::string& placement) = 0;
  /// Takes a shown banner off the screen; nothing for a placement that is not shown.
  virtual void Hide(const std::string& placement) = 0;
  /// The app went to the background (true) or came back.
  virtual void SetPaused(bool paused) = 0;
  /// Advances the network to `realSeconds` since start-up (loads, the video's countdown).
  virtual void Tick(double realSeconds) = 0;

  /// Hands every waiting notice to `handle`, oldest first. Main thread only.
  void DrainNotices(const std::function<void(const AdNotice&)>& handle);

 protected:
  /// Queues a notice; safe from any thread.
  void Post(AdNotice notice);

 private:
  std::string name_;
  std::mutex mutex_;
  std::vector<AdNotice> notices_;
};

}  // namespace lh
