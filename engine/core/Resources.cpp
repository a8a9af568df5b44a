/*
 * Maps resource paths to files under one root, reads texts, lists folders and finds the root
 * itself. Lookups go through FileOf, which answers a refused path with an empty one; Exists and
 * the listings turn that into false or an empty list, and ReadText into no text. Locate is static
 * and needs no store: it recognizes a resource folder by its Scenes folder, taking a named choice
 * first and the default folders otherwise.
 */
#include "engine/core/Resources.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <SDL.h>

#include "engine/core/BuildPaths.h"
#include "engine/core/DataError.h"

namespace lh {
namespace fs = std::filesystem;

Resources::Resources(fs::path root) : root_(std::move(root)) {}

fs::path Resources::FileOf(std::string_view resourcePath, std::string_view extension) const {
  const fs::path relative(resourcePath);
  if (relative.is_absolute()) return {};
  for (const auto& part : relative) {
    // Refused even where the path would end inside the store, as in "a/../b".
    if (part == "..") return {};
  }
  fs::path file = root_ / relative;
  // Appended rather than replaced, so a dot in the name survives: "bg.v2" with ".png" gives
  // "bg.v2.png".
  file += std::string(extension);
  return file;
}

bool Resources::Exists(std::string_view resourcePath, std::string_view extension) const {
  const fs::path file = FileOf(resourcePath, extension);
  std::error_code ec;
  return !file.empty() && fs::is_regular_file(file, ec);
}

std::optional<std::string> Resources::ReadText(std::string_view resourcePath, std::string_view extension) const {
  if (!Exists(resourcePath, extension)) return std::nullopt;
  const fs::path file = FileOf(resourcePath, extension);
  // Checked before reading: a text is read whole and then parsed, which takes many times its size.
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(file, ec);
  if (!ec && size > kMaxTextBytes) {
    throw DataError(file.string(), 0, "",
                    "the file is " + std::to_string(size) + " bytes; a text resource may hold at most " +
                        std::to_string(kMaxTextBytes >> 20) + " MB");
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  // Read in one go into a string of the file's size; a file that grew since is read to its end.
  std::string text(ec ? 0 : static_cast<size_t>(size), '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  // Still good only when the full expected size was read; a file that shrank sets the fail state
  // and keeps just the bytes counted. When the size is unknown the string starts empty and this
  // branch reads everything.
  if (in) {
    std::ostringstream rest;
    rest << in.rdbuf();
    text += rest.str();
  }
  return text;
}

std::vector<std::string> Resources::ListFolder(std::string_view folderPath, std::string_view extension) const {
  std::vector<std::string> names;
  const fs::path folder = FileOf(folderPath, "");
  std::error_code ec;
  if (folder.empty() || !fs::is_directory(folder, ec)) return names;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (entry.is_regular_file() && entry.path().extension() == extension)
      names.push_back(entry.path().stem().string());
  }
  // Only a name that is an integer to its last character counts: "10" does, "10b" does not, nor
  // does one too large for long long.
  auto number = [](const std::string& s, long long& out) {
    const auto [p, e] = std::from_chars(s.data(), s.data() + s.size(), out);
    return e == std::errc() && p == s.data() + s.size();
  };
  std::sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
    long long na = 0, nb = 0;
    const bool ia = number(a, na), ib = number(b, nb);
    if (ia && ib) return na < nb;
    // Numbers go before names, so "10", "boss", "9" sort as "9", "10", "boss".
    if (ia != ib) return ia;
    return a < b;
  });
  return names;
}

std::vector<std::string> Resources::ListTree(std::string_view folderPath, std::string_view extension) const {
  std::vector<std::string> paths;
  const fs::path folder = FileOf(folderPath, "");
  std::error_code ec;
  if (folder.empty() || !fs::is_directory(folder, ec)) return paths;
  for (const auto& entry : fs::recursive_directory_iterator(folder, ec)) {
    if (!entry.is_regular_file() || entry.path().extension() != extension) continue;
    // Relative to the root, not to the folder listed, so the result works as a resource path
    // again: Data/Levels/L1.xml under the root becomes "Data/Levels/L1".
    fs::path relative = entry.path().lexically_relative(root_);
    relative.replace_extension();
    paths.push_back(relative.generic_string());
  }
  // Directory order is unspecified, hence the sort; plain string order puts "10" before "9",
  // unlike ListFolder.
  std::sort(paths.begin(), paths.end());
  return paths;
}

namespace {

bool HoldsResources(const fs::path& folder) {
  std::error_code ec;
  // Without the check for empty, the test would look for Scenes in the working directory.
  return !folder.empty() && fs::is_directory(folder / "Scenes", ec);
}

}  // namespace

fs::path Resources::ProgramFolder() {
  // The kernel's link first, which is where SDL looks too on Linux: asking SDL would load it.
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) return exe.parent_path();
  if (char* base = SDL_GetBasePath()) {
    fs::path folder(base);
    // SDL hands the string over to the caller, so it is freed once copied.
    SDL_free(base);
    return folder.parent_path();  // SDL ends the path with a slash
  }
  return fs::path();
}

std::vector<std::pair<fs::path, std::string>> Resources::DefaultFolders(const fs::path& programFolder) {
  std::vector<std::pair<fs::path, std::string>> folders;
  if (!programFolder.empty()) {
    folders.emplace_back((programFolder / build::kInstalledResourcesFromProgram).lexically_normal(),
                         "the install's data folder");
  }
  folders.emplace_back(fs::path(build::kSourceResources), "the source tree of this build");
  return folders;
}

Resources::Location Resources::Locate(const fs::path& flagValue, std::string_view flag) {
  // A folder named by the flag or the variable is final: when it holds no resources, the result
  // carries the problem and no other folder is tried.
  auto named = [](const fs::path& folder, const std::string& by) {
    if (HoldsResources(folder)) return Location{folder, "", true};
    return Location{{}, by + ": " + folder.string() + " is not a resource folder (it has no Scenes folder)", true};
  };
  if (!flagValue.empty()) return named(flagValue, std::string(flag));
  // An empty variable counts as unset.
  if (const char* env = std::getenv("LANEHOLD_RESOURCES"); env && *env) return named(env, "$LANEHOLD_RESOURCES");
  std::string tried;
  for (const auto& [folder, what] : DefaultFolders(ProgramFolder())) {
    if (HoldsResources(folder)) return {folder, "", false};
    tried += (tried.empty() ? "" : ", ") + folder.string() + " (" + what + ")";
  }
  return {{}, "no resource folder found; looked in " + tried + "; name one with " + std::string(flag) +
                  " DIR or $LANEHOLD_RESOURCES", false};
}

}  // namespace lh
