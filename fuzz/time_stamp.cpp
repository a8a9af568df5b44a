// Stored time stamps come from the preferences file, which the player can edit: parsing any bytes
// must not crash, and a text that parses must be exactly what formatting that time gives.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/platform/LocalClock.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto time = lh::ParseDateTime(text)) {
    if (lh::FormatDateTime(*time) != text) std::abort();
  }
  if (const auto day = lh::ParseDate(text)) {
    if (lh::FormatDate(*day) != text) std::abort();
  }
  return 0;
}
