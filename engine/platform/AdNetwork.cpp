#include "engine/platform/AdNetwork.h"

#include <utility>

namespace lh {

const char* ToString(AdNotice::Kind kind) {
  switch (kind) {
    case AdNotice::Kind::Initialized: return "Initialized";
    case AdNotice::Kind::Loaded: return "Loaded";
    case AdNotice::Kind::FailedToLoad: return "FailedToLoad";
    case AdNotice::Kind::Opened: return "Opened";
    case AdNotice::Kind::Started: return "Started";
    case AdNotice::Kind::Rewarded: return "Rewarded";
    case AdNotice::Kind::Finished: return "Finished";
    case AdNotice::Kind::Closed: return "Closed";
    case AdNotice::Kind::ShowFailed: return "ShowFailed";
    case AdNotice::Kind::AvailabilityChanged: return "AvailabilityChanged";
    case AdNotice::Kind::LeftApplication: return "LeftApplication";
  }
  return "Unknown";
}

const char* ToString(AdOutcome outcome) {
  switch (outcome) {
    case AdOutcome::Finished: return "finished";
    case AdOutcome::Skipped: return "skipped";
    case AdOutcome::Failed: return "failed";
  }
  return "unknown";
}

void AdNetwork::Post(AdNotice notice) {
  notice.network = name_;
  std::lock_guard lock(mutex_);
  notices_.push_back(std::move(notice));
}

void AdNetwork::DrainNotices(const std::function<void(const AdNotice&)>& handle) {
  // A handler may make the network post again (a reload after a close): those wait for the next
  // drain, so one drain never runs without end.
  std::vector<AdNotice> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(notices_);
  }
  for (const AdNotice& notice : batch) handle(notice);
}

}  // namespace lh
