/*
 * Passes each message to one process-wide sink, or to standard error when that sink is empty.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <utility>

namespace lh {
namespace {

Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}

void Write(LogLevel level, std::string_view message) {
  if (const auto& sink = CurrentSink()) {
    sink(level, message);
    return;
  }
  const char* prefix = level == LogLevel::Warning ? "warning: " : "";
  // The precision bounds the read, since a string view need not end in a null character.
  std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

}  // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }

Log::Sink Log::SetSink(Sink sink) { return std::exchange(CurrentSink(), std::move(sink)); }

}  // namespace lh
