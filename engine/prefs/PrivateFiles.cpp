/*
 * Gives folders and files made here an owner-only mode from the moment they are created, and
 * narrows a regular file that is already there, while a folder that already exists keeps its mode.
 */
#include "engine/prefs/PrivateFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <vector>

namespace lh {

bool MakePrivateFolder(const std::filesystem::path& folder) {
  std::error_code error;
  std::vector<std::filesystem::path> missing;
  // Climbs to the nearest folder that exists. For a/b/c with just a present, missing holds a/b/c
  // and then a/b, so the loop below runs backwards to make parents first.
  for (std::filesystem::path at = folder; !at.empty() && !std::filesystem::exists(at, error);
       at = at.parent_path()) {
    missing.push_back(at);
    // The root is its own parent, so without this stop the climb would not end there.
    if (at == at.parent_path()) break;
  }
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    // mkdir applies the umask, which can only take bits away from 0700.
    if (::mkdir(it->c_str(), S_IRWXU) != 0 && errno != EEXIST) return false;
  }
  return std::filesystem::is_directory(folder, error);
}

void MakePrivateFile(const std::filesystem::path& file) {
  struct stat info {};
  if (::lstat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & 077) != 0) {
    ::chmod(file.c_str(), S_IRUSR | S_IWUSR);
  }
}

void PrepareSecretFile(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
  if (fd >= 0) ::close(fd);
  MakePrivateFile(file);
}

}  // namespace lh
