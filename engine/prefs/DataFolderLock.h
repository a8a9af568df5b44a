#pragma once
// One game owns a data folder while it runs. Two games saving into one folder would each write
// its own view of the progress over the other's, so the owner holds a lock on a file in the folder
// ("lanehold.lock", with its process id in it) for its whole run, and a second game is refused
// before it reads or writes anything there. The lock goes with the process, however it ends, so
// a game that was killed leaves no folder that stays locked.

#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace lh {

/// Raised when another running game owns the folder; the message names the folder.
class DataFolderInUse : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class DataFolderLock {
 public:
  static constexpr std::string_view kFileName = "lanehold.lock";

  /// Takes the lock of `folder` (made, 0700, when missing) without waiting; raises
  /// DataFolderInUse when another game holds it. A folder where no lock file can be made (a
  /// read-only one, where nothing can be saved either) is used without a lock, with a warning.
  explicit DataFolderLock(const std::filesystem::path& folder);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  /// False when the folder is used without a lock.
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace lh
