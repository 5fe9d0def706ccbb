#include "platform/storage/store_lock.h"

#include <fmt/format.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <thread>
#include <cstring>
#include <utility>

namespace larkspin {

namespace {

// How long a copy that finds the store locked waits for the holder's id: 50 ms at most, once.
constexpr int kHolderReadAttempts = 50;

std::optional<pid_t> ReadHolder(int descriptor) {
  char text[32] = {};
  const ssize_t length = pread(descriptor, text, sizeof text - 1, 0);
  if (length <= 0) return std::nullopt;
  pid_t holder = 0;
  const auto parsed = std::from_chars(text, text + length, holder);
  if (parsed.ec != std::errc() || holder <= 0) return std::nullopt;
  return holder;
}

// A full disk may refuse even these few bytes; the lock holds without them.
void WriteHolder(int descriptor) {
  const std::string text = fmt::format("{}\n", getpid());
  if (ftruncate(descriptor, 0) != 0) return;
  [[maybe_unused]] const ssize_t written = pwrite(descriptor, text.data(), text.size(), 0);
}

}  // namespace

std::filesystem::path StoreLock::LockFileOf(const std::filesystem::path& store) {
  std::filesystem::path lockFile = store;
  lockFile += ".lock";
  return lockFile;
}

std::variant<StoreLock, StoreLock::InUse, StoreLock::Failed> StoreLock::Acquire(
    const std::filesystem::path& store) {
  const std::filesystem::path lockFile = LockFileOf(store);
  const int descriptor = open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (descriptor < 0) {
    return Failed{fmt::format("cannot open its lock file {}: {}", lockFile.string(), std::strerror(errno))};
  }
  // flock, unlike the record locks SQLite takes on the store, belongs to this open file, so a
  // second store opened on the same path in the same process is kept away too.
  if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    // The holder writes its id straight after it took the lock.
    std::optional<pid_t> holder = ReadHolder(descriptor);
    for (int attempt = 0; error == EWOULDBLOCK && !holder && attempt < kHolderReadAttempts; ++attempt) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      holder = ReadHolder(descriptor);
    }
    close(descriptor);
    if (error == EWOULDBLOCK) return InUse{lockFile, holder};
    return Failed{fmt::format("cannot lock {}: {}", lockFile.string(), std::strerror(error))};
  }
  WriteHolder(descriptor);
  return StoreLock(descriptor);
}

StoreLock::StoreLock(StoreLock&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}

StoreLock& StoreLock::operator=(StoreLock&& other) noexcept {
  if (this != &other) {
    if (descriptor_ >= 0) close(descriptor_);
    descriptor_ = std::exchange(other.descriptor_, -1);
  }
  return *this;
}

// Closing the file releases the lock; the id stays behind and is only read by a copy that
// finds the file locked.
StoreLock::~StoreLock() {
  if (descriptor_ >= 0) close(descriptor_);
}

std::string DescribeInUse(const StoreLock::InUse& inUse) {
  if (inUse.holder) return fmt::format("in use by process {} (it holds {})", *inUse.holder, inUse.lockFile.string());
  return fmt::format("in use by another process (it holds {})", inUse.lockFile.string());
}

}  // namespace larkspin
