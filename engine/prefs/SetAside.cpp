/*
 * Moves files out of the way by renaming them: AsideName picks a free name, SetAside renames to
 * it, and SetAsideDatabase carries the same new name over to the journal files.
 */
#include "engine/prefs/SetAside.h"

#include <ctime>
#include <string>
#include <system_error>

namespace lh {

std::filesystem::path AsideName(const std::filesystem::path& file, std::string_view reason) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);

  const std::string base = file.string() + "." + std::string(reason) + "-" + stamp;
  std::filesystem::path candidate = base;
  std::error_code error;
  // symlink_status looks at the name itself, so even a link that points nowhere counts as taken.
  // When base and base-2 are both taken, the result is base-3.
  for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(candidate, error)); ++n) {
    candidate = base + "-" + std::to_string(n);
  }
  return candidate;
}

std::filesystem::path SetAside(const std::filesystem::path& file, std::string_view reason) {
  std::filesystem::path aside = AsideName(file, reason);
  std::error_code error;
  std::filesystem::rename(file, aside, error);
  return error ? std::filesystem::path() : aside;
}

std::filesystem::path SetAsideDatabase(const std::filesystem::path& file, std::string_view reason) {
  const std::filesystem::path aside = SetAside(file, reason);
  // The main file goes first: if it cannot be moved, its journal files stay beside it, since they
  // may hold changes it still needs.
  if (aside.empty()) return aside;
  for (const char* suffix : {"-wal", "-shm"}) {
    const std::filesystem::path companion = file.string() + suffix;
    std::error_code error;
    // The suffix follows the complete aside name, because SQLite looks for a journal under the
    // database's own name plus "-wal" or "-shm". The set-aside database can then still be opened
    // with its journal.
    if (std::filesystem::exists(companion, error)) std::filesystem::rename(companion, aside.string() + suffix, error);
  }
  return aside;
}

}  // namespace lh
