#pragma once
// The game's diagnostic log: free text at two levels, information and warning.
// Messages go to standard error unless a sink is installed (tests capture them that way).

#include <functional>
#include <string>
#include <string_view>

namespace lh {

enum class LogLevel { Info, Warning };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view message);
  static void Warning(std::string_view message);

  /// Replaces where messages go; an empty sink restores standard error. Returns the previous sink.
  static Sink SetSink(Sink sink);
};

}  // namespace lh
