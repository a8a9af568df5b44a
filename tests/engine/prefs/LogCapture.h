#pragma once
// Collects what the game logs while it lives, and puts the previous log sink back at the end.

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace lh::test {

class LogCapture {
 public:
  LogCapture()
      : previous_(Log::SetSink([this](LogLevel level, std::string_view text) {
          (level == LogLevel::Warning ? warnings_ : infos_).emplace_back(text);
        })) {}
  ~LogCapture() { Log::SetSink(previous_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& Warnings() const { return warnings_; }

  /// True when any message, of either level, contains `text`.
  bool Mentions(const std::string& text) const {
    for (const auto* list : {&warnings_, &infos_}) {
      for (const std::string& line : *list) {
        if (line.find(text) != std::string::npos) return true;
      }
    }
    return false;
  }

 private:
  std::vector<std::string> warnings_;
  std::vector<std::string> infos_;
  Log::Sink previous_;
};

}  // namespace lh::test
