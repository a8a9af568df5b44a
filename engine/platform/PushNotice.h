#pragma once
// One push notification as the device hands it to the game: its text, how it is displayed, the
// "additional data" of string keys and values the sender attached, and, when the player opened
// it, whether through an action button. On the desktop a notification is a JSON file:
//
//   { "body": "New levels!", "displayType": "Notification", "opened": true,
//     "actionId": "", "additionalData": { "kovdownload": "com.example.game_500_Example" } }
//
// A notification posted for later carries "deliverAt" (Unix time in seconds). Every member is optional except that the whole text must be one JSON object; "additionalData",
// when present, must be an object of strings.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace lh {

struct PushNotice {
  std::string body;
  std::string displayType = "Notification";
  /// The sender's extra data; absent when the notification carries none.
  std::optional<std::map<std::string, std::string>> additionalData;
  /// The player opened the notification (not only received it).
  bool opened = false;
  /// The action button the player opened it with; empty for the notification itself.
  std::string actionId;
  /// Unix time, seconds, before which the notification waits in the inbox; 0 delivers at once.
  double deliverAt = 0;

  /// Reads a notification from `text`; `file` names it in the DataError raised when the text is not
  /// a notification as described above.
  static PushNotice Parse(std::string_view text, const std::string& file);
  /// The additional data as JSON text, "null" when there is none.
  std::string AdditionalDataJson() const;
};

}  // namespace lh
