// Feeds arbitrary text to the template and scene reader: it must either build a template or raise
// DataError, never crash, hang or leak.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "app/GameComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/DataError.h"
#include "engine/core/Layers.h"
#include "engine/core/Resources.h"
#include "engine/core/TemplateCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static lh::ComponentRegistry registry = [] {
    lh::ComponentRegistry r;
    lh::RegisterGameComponents(r);
    return r;
  }();
  static lh::Resources resources("/nonexistent");
  static lh::Layers layers;
  static lh::TemplateCache cache(resources, registry, layers);
  const std::string text(reinterpret_cast<const char*>(data), size);
  const bool isScene = size > 0 && (data[0] & 1);
  try {
    auto t = cache.ParseText("Templates/Fuzz", isScene, text);
    (void)t;
  } catch (const lh::DataError& e) {
    if (std::strlen(e.what()) > 1024) std::abort();  // one short line, whatever the input
  }
  return 0;
}
