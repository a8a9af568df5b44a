/*
 * Turns JSON files in a folder into notices for a callback, and writes such files itself. Poll
 * first hands over the start-up file, then takes the folder's files in name order, passing each
 * through ReadFile, which turns an unreadable or malformed file into an empty result. Post writes
 * the members that PushNotice::Parse reads, so a posted notice comes back through a later Poll.
 * The start-up path is shared by all inboxes in the process, while the folder and the posting
 * counter belong to one inbox.
 */
#include "engine/platform/PushInbox.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/DataError.h"
#include "engine/core/Log.h"

namespace lh {

namespace {
std::optional<std::filesystem::path>& StartNotification() {
  static std::optional<std::filesystem::path> file;
  return file;
}

/// A notification file larger than this is not read, bytes.
constexpr std::uintmax_t kMaxBytes = 64 * 1024;
}  // namespace

PushInbox::PushInbox(std::filesystem::path folder) : folder_(std::move(folder)) {}

void PushInbox::OpenOnStart(std::filesystem::path file) { StartNotification() = std::move(file); }

std::optional<PushNotice> PushInbox::ReadFile(const std::filesystem::path& file) {
  std::error_code error;
  const auto size = std::filesystem::file_size(file, error);
  if (error) {
    Log::Warning("Cannot read the notification " + file.string() + ": " + error.message());
    return std::nullopt;
  }
  if (size > kMaxBytes) {
    Log::Warning("Notification ignored, larger than 64 KiB: " + file.string());
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that did not open leaves the stream neither good nor at its end.
  if (!in.good() && !in.eof()) {
    Log::Warning("Cannot read the notification " + file.string());
    return std::nullopt;
  }
  try {
    return PushNotice::Parse(text, file.string());
  } catch (const DataError& e) {
    Log::Warning(std::string("Notification ignored: ") + e.what());
    return std::nullopt;
  }
}

void PushInbox::Poll(const std::function<void(const PushNotice&)>& deliver) {
  // The exchange empties the shared slot before the file is read, so the notice is handed over at
  // most once, even if the read fails. This file is not removed.
  if (auto start = std::exchange(StartNotification(), std::nullopt)) {
    if (auto notice = ReadFile(*start)) {
      notice->opened = true;
      deliver(*notice);
    }
  }
  std::error_code error;
  if (!std::filesystem::is_directory(folder_, error)) return;
  // The paths are collected first, so removals do not disturb the directory walk.
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
    if (entry.is_regular_file(error) && entry.path().extension() == ".json") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  const double now = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  for (const auto& file : files) {
    auto notice = ReadFile(file);
    // With deliverAt 1000 the file stays at 999.5 and goes out at 1000. An unreadable file has no
    // notice and falls through to the removal.
    if (notice && notice->deliverAt > now) continue;
    // Removed before the hand-over, so a callback that polls again does not meet the same file.
    std::filesystem::remove(file, error);
    if (notice) deliver(*notice);
  }
}

bool PushInbox::Post(const PushNotice& notice) {
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  nlohmann::json json = {{"body", notice.body}, {"displayType", notice.displayType}, {"opened", notice.opened},
                         {"actionId", notice.actionId}, {"deliverAt", notice.deliverAt}};
  // Left out when absent, so Parse gives back an absent map rather than an empty one.
  if (notice.additionalData) json["additionalData"] = *notice.additionalData;
  std::ostringstream name;
  // Names sort in posting order: the time of posting, then a counter.
  name << "posted-" << std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::system_clock::now().time_since_epoch()).count()
       << "-" << posted_++ << ".json";
  std::ofstream out(folder_ / name.str());
  out << json.dump(2) << "\n";
  if (!out) {
    Log::Warning("Cannot write a notification into " + folder_.string());
    return false;
  }
  return true;
}

}  // namespace lh
