// Push notifications come from outside the game: reading any bytes as a notification must either
// give a notification or raise DataError, never crash; and a notification that was read must read
// back the same from the JSON of its additional data.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/DataError.h"
#include "engine/platform/PushNotice.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const lh::PushNotice notice = lh::PushNotice::Parse(text, "fuzz.json");
    if (notice.additionalData) {
      const std::string again = "{\"additionalData\":" + notice.AdditionalDataJson() + "}";
      const lh::PushNotice reread = lh::PushNotice::Parse(again, "again.json");
      if (reread.additionalData != notice.additionalData) std::abort();
    }
  } catch (const lh::DataError&) {
  }
  return 0;
}
