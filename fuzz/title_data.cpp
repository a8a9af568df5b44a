// Title data comes from the network: reading any answer and applying it must not crash, every
// entry read is text, and the value readers agree with what they accept.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "fuzz/ShippedResources.h"
#include "services/ads/QfData.h"
#include "services/cloud/CloudDataManager.h"
#include "services/cloud/TitleData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    lh::Log::SetSink([](lh::LogLevel, std::string_view) {});
    return true;
  }();
  (void)quiet;
  // The remote values live in a running game's registry: one bare world serves the whole run.
  static lh::ComponentRegistry registry;
  static lh::World world(registry, [] {
    lh::WorldOptions options;
    options.resources = lh::fuzz::ShippedResources();
    return options;
  }());
  (void)world;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const lh::TitleDataRead read = lh::ReadTitleData(text);
  if (!read.ok && !read.data.empty()) std::abort();
  lh::QfData::ResetRemoteValues();
  lh::CloudDataManager::ApplyTitleData(read.data);
  if (!std::isfinite(lh::QfData::AddDelay) || !std::isfinite(lh::QfData::AddDelay_lf) ||
      !std::isfinite(lh::QfData::AddDelay_ls)) {
    std::abort();
  }
  // The raw bytes as one value, as the readers of each key see it.
  lh::CloudDataManager::ApplyTitleData({{"adddelay", std::string(text)}, {"NeedRate", std::string(text)},
                                        {"showexternalad", std::string(text)}});
  if (const auto number = lh::ParseRemoteFloat(text); number && !std::isfinite(*number)) std::abort();
  const auto fields = lh::SplitFields(text);
  std::string back;
  for (size_t i = 0; i < fields.size(); ++i) back += (i ? "_" : std::string()) + fields[i];
  if (back != text) std::abort();
  return 0;
}
