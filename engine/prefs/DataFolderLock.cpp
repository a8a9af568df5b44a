#include "engine/prefs/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PrivateFiles.h"

namespace lh {
namespace {

/// The process id written in the lock file by its owner, or empty.
std::string OwnerOf(int fd) {
  char text[32] = {};
  const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
  if (n <= 0) return {};
  std::string owner(text, static_cast<size_t>(n));
  while (!owner.empty() && (owner.back() == '\n' || owner.back() == ' ')) owner.pop_back();
  return owner.find_first_not_of("0123456789") == std::string::npos ? owner : std::string();
}

}  // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
  MakePrivateFolder(folder);
  const std::filesystem::path file = folder / kFileName;
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) {
    Log::Warning("cannot make the lock file " + file.string() + " (" + std::strerror(errno) +
                 "); the data folder is used without a lock");
    return;
  }
  // A lock of the open file itself (not of the process, as record locks are), so it also keeps out
  // a second game in this process, and the system drops it when the process ends.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    if (error == EWOULDBLOCK) {
      const std::string owner = OwnerOf(fd);
      ::close(fd);
      throw DataFolderInUse("the data folder " + folder.string() + " is in use by another game" +
                            (owner.empty() ? std::string() : " (process " + owner + ")") +
                            "; close that game, or start this one with another --data-dir");
    }
    Log::Warning("cannot lock " + file.string() + " (" + std::strerror(error) +
                 "); the data folder is used without a lock");
    ::close(fd);
    return;
  }
  fd_ = fd;
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd_, 0) == 0) {
    [[maybe_unused]] const ssize_t written = ::pwrite(fd_, pid.data(), pid.size(), 0);
  }
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);  // closing the file releases the lock
}

}  // namespace lh
