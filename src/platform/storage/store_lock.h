#pragma once
// Keeps a second copy of the game away from a store in use: a lock on `<store>.lock`, held from
// before the store is checked until it is closed, so that two copies neither write over each
// other's progress nor set aside a store the other has just made. The lock file holds the
// holder's process id, for the message the second copy gives; it is never deleted, since
// removing it would let a third copy lock a file the first no longer holds.

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <variant>

namespace larkspin {

class StoreLock {
 public:
  struct InUse {
    std::filesystem::path lockFile;
    // None when the holder had not yet written its id.
    std::optional<pid_t> holder;
  };
  // Why the lock file could not be opened or locked, naming it.
  struct Failed {
    std::string reason;
  };

  static std::filesystem::path LockFileOf(const std::filesystem::path& store);
  static std::variant<StoreLock, InUse, Failed> Acquire(const std::filesystem::path& store);

  StoreLock(StoreLock&& other) noexcept;
  StoreLock& operator=(StoreLock&& other) noexcept;
  ~StoreLock();
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;

 private:
  explicit StoreLock(int descriptor) : descriptor_(descriptor) {}

  int descriptor_ = -1;
};

// "in use by process 1234 (it holds /path/prefs.sqlite.lock)".
std::string DescribeInUse(const StoreLock::InUse& inUse);

}  // namespace larkspin
