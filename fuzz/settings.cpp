// The settings files of the resource folder are edited by authors and players: Settings/Build.xml,
// Settings/Layers.xml and Scenes/BuildSettings.xml. Reading any bytes must give settings or raise
// DataError with a message of one short line, never crash, hang or leak.
//
// The first byte picks the file; the rest is its text.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/DataError.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Settings.h"
#include "engine/core/World.h"
#include "fuzz/ShippedResources.h"

namespace {

void ReadBuild(const std::string& text) {
  lh::Settings settings;
  settings.Read("Build.xml", text);
  (void)settings.Get("backendAddress");
  (void)settings.GetInt("ads.adMob.banner.ready", -1);
}

void ReadLayers(const std::string& text) {
  lh::Layers layers;
  layers.Read("Layers.xml", text);
  for (const char* name : {"Default", "UI", "Enemy", "31", "-1", ""}) {
    const int index = layers.IndexOf(name);
    if (index < -1 || index >= lh::Layers::kCount) std::abort();
  }
}

void ReadBuildList(const std::string& text) {
  static lh::ComponentRegistry registry = [] {
    lh::ComponentRegistry r;
    lh::RegisterGameComponents(r);
    return r;
  }();
  static const std::unique_ptr<lh::World> world = [] {
    lh::WorldOptions options;
    options.resources = lh::fuzz::ShippedResources();  // whose scene files a build list may name
    return std::make_unique<lh::World>(registry, options);
  }();
  lh::SceneManager& scenes = world->Scenes();
  scenes.ReadBuildList("BuildSettings.xml", text, world->GetResources());
  if (scenes.BuildList().empty()) std::abort();  // an empty list is refused
  for (const std::string& name : scenes.BuildList()) {
    if (scenes.IndexOf(name) < 0) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  lh::Log::SetSink([](lh::LogLevel, std::string_view) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  try {
    switch (data[0] % 3) {
      case 0: ReadBuild(text); break;
      case 1: ReadLayers(text); break;
      case 2: ReadBuildList(text); break;
    }
  } catch (const lh::DataError& e) {
    if (std::strlen(e.what()) > 1024) std::abort();
  }
  return 0;
}
