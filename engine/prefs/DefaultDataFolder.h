#pragma once
// Where the game keeps the player's preferences when no `--data-dir` is given.

#include <filesystem>

namespace lh {

/// SDL's pref path for the game ($XDG_DATA_HOME/Lanehold/Lanehold on Linux). When XDG_DATA_HOME is
/// unset, empty or not an absolute path, or SDL has no answer: $HOME/.local/share/Lanehold/Lanehold
/// (where SDL itself looks without XDG_DATA_HOME), and without a usable HOME the same two folders
/// in the system's temporary folder. The folder is made when missing (failure to make it shows later, when the
/// preferences open).
std::filesystem::path DefaultDataFolder();

}  // namespace lh
