// The GL driver loaded ahead of the window: it is in the process once the warm-up is over, the
// renderer made afterwards draws as one made without it, and the driver is looked for where Mesa
// looks for it. Each test runs in a process of its own, so nothing has loaded a driver before.

#include <gtest/gtest.h>

#include <SDL.h>
#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>

#include "engine/render/DriverWarmup.h"

namespace lh::test {
namespace {

bool Loaded(const std::filesystem::path& library) {
  return dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD) != nullptr;
}

/// The driver among the libraries, empty when there is none.
std::filesystem::path DriverOf(const std::vector<std::filesystem::path>& libraries) {
  for (const auto& library : libraries) {
    if (library.filename() == "swrast_dri.so") return library;
  }
  return {};
}

TEST(DriverWarmup, LoadsTheDriverAndTheRendererMadeAfterItDraws) {
  const std::filesystem::path driver = DriverOf(DriverWarmup::Libraries());
  if (driver.empty()) GTEST_SKIP() << "no GL driver on this machine";
  ASSERT_FALSE(Loaded(driver)) << "the driver is loaded before the warm-up";
  {
    DriverWarmup warmup;
  }
  EXPECT_TRUE(Loaded(driver));

  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("warm", 0, 0, 16, 8, 0);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  SDL_RendererInfo info{};
  if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || std::strcmp(info.name, "opengl") != 0) {
    if (renderer) SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    GTEST_SKIP() << "no opengl renderer on this machine";
  }
  SDL_SetRenderDrawColor(renderer, 200, 40, 90, 255);
  SDL_RenderClear(renderer);
  Uint32 pixel = 0;
  const SDL_Rect one{3, 2, 1, 1};
  ASSERT_EQ(SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA8888, &pixel, 4), 0) << SDL_GetError();
  EXPECT_EQ(pixel, 0xC8285AFFu);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

struct FolderCase {
  const char* name;
  bool emptyFirst;   // an empty folder first in LIBGL_DRIVERS_PATH
  bool driverThere;  // the folder of the driver in LIBGL_DRIVERS_PATH
};

void PrintTo(const FolderCase& c, std::ostream* out) { *out << c.name; }

class DriverFolder : public ::testing::TestWithParam<FolderCase> {};

// Mesa looks in LIBGL_DRIVERS_PATH when it is set, folder by folder, and nowhere else.
TEST_P(DriverFolder, FollowsTheDriversPath) {
  const std::filesystem::path driver = DriverOf(DriverWarmup::Libraries());
  if (driver.empty()) GTEST_SKIP() << "no GL driver on this machine";
  const bool loadedBefore = Loaded(driver);
  const std::filesystem::path empty = std::filesystem::path(testing::TempDir()) / "no-drivers";
  std::filesystem::create_directories(empty);
  std::string list;
  if (GetParam().emptyFirst) list = empty.string();
  if (GetParam().driverThere) list += (list.empty() ? "" : ":") + driver.parent_path().string();
  setenv("LIBGL_DRIVERS_PATH", list.c_str(), 1);
  const std::filesystem::path found = DriverOf(DriverWarmup::Libraries());
  unsetenv("LIBGL_DRIVERS_PATH");
  EXPECT_EQ(found, GetParam().driverThere ? driver : std::filesystem::path());
  EXPECT_EQ(Loaded(driver), loadedBefore) << "listing the libraries loads no driver";
}

INSTANTIATE_TEST_SUITE_P(Paths, DriverFolder,
                         ::testing::Values(FolderCase{"TheDriversFolder", false, true},
                                           FolderCase{"AfterAnEmptyFolder", true, true},
                                           FolderCase{"OnlyAnEmptyFolder", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lh::test
