// Animation files (Animations/*.xml) are edited by authors: reading any bytes must give an
// animator whose states can all be played, or raise DataError with a short message.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/core/DataError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const lh::AnimatorController controller = lh::AnimatorController::Parse("fuzz.xml", text);
    if (controller.States().empty()) std::abort();
    const int start = controller.DefaultIndex();
    if (start < 0 || start >= static_cast<int>(controller.States().size())) std::abort();
    for (const lh::AnimatorState& state : controller.States()) {
      if (state.frames.empty() || !(state.frameTime > 0) || !std::isfinite(state.frameTime)) std::abort();
      if (!std::isfinite(state.transition) || state.transition < 0) std::abort();
      if (!state.next.empty() && (state.nextIndex < 0 || state.nextIndex >= static_cast<int>(controller.States().size())))
        std::abort();
    }
  } catch (const lh::DataError& e) {
    if (std::strlen(e.what()) > 1024) std::abort();
  }
  return 0;
}
