#pragma once
// The desktop push service: notifications arrive as JSON files (see PushNotice.h) in an inbox
// folder, "Inbox" under the player's data folder. Each poll reads the files present, oldest name
// first, hands each one over and removes it; a file that is not a notification is logged, removed
// and ignored. A notification the program was started with (--open-notification FILE) is handed
// over first, as opened by the player.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/PushNotice.h"

namespace lh {

class PushInbox {
 public:
  explicit PushInbox(std::filesystem::path folder);

  const std::filesystem::path& Folder() const { return folder_; }
  /// Hands every notification that is due to `deliver`, the start-up one first; one posted for later
  /// stays in the inbox until its time has come.
  void Poll(const std::function<void(const PushNotice&)>& deliver);
  /// Writes `notice` into the inbox as the next file; false (logged) when it cannot be written.
  bool Post(const PushNotice& notice);

  /// Keeps the notification file the program was started with; read by the first Poll of any inbox.
  static void OpenOnStart(std::filesystem::path file);
  /// Reads a notification file; nothing (logged) when it cannot be read or is not a notification.
  static std::optional<PushNotice> ReadFile(const std::filesystem::path& file);

 private:
  std::filesystem::path folder_;
  int posted_ = 0;
};

}  // namespace lh
