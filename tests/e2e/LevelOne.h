#pragma once
// Level 1 as a player starts it: a fresh install (or the data folder of an earlier run), the
// headless game with its fixed seed and virtual clock, the battle scene loaded at level 1 and its
// first frame run, and the report with its "battle" and "stats" sections. Input scripts are
// recorded and replayed against exactly this start, so their times fall on the same frames.

#include <filesystem>
#include <memory>

#include <nlohmann/json.hpp>

#include "tests/support/HeadlessGame.h"

namespace lh::test {

/// Boots the game on `dataDir` (a new temporary folder when empty) and starts level 1.
std::unique_ptr<HeadlessGame> StartLevelOne(const std::filesystem::path& dataDir = {});

/// The folder of the level 1 scripts in the source tree.
std::filesystem::path ScriptFolder();

}  // namespace lh::test
