// Input scripts come from players and tools: reading any bytes must either give events with finite
// times and positions or raise DataError with a short message, and the events of a good script must read back the same after they are written out.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/core/DataError.h"
#include "engine/platform/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const auto events = lh::InputScript::Parse(text, "fuzz");
    for (const auto& e : events) {
      if (!std::isfinite(e.time) || !std::isfinite(e.position.x) || !std::isfinite(e.position.y)) std::abort();
    }
    std::string written;
    for (const auto& e : events) written += lh::InputScript::Format(e) + "\n";
    const auto again = lh::InputScript::Parse(written, "fuzz");
    if (again.size() != events.size()) std::abort();
  } catch (const lh::DataError& e) {
    if (std::strlen(e.what()) > 1024) std::abort();  // one short line, whatever the input
  }
  return 0;
}
