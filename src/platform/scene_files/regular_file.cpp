#include "platform/scene_files/regular_file.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace larkspin {

namespace {

std::string_view KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a pipe";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

struct FdCloser {
  void operator()(const int* fd) const { ::close(*fd); }
};

}  // namespace

bool SkipByteOrderMark(std::string_view& text) {
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  if (text.substr(0, kMark.size()) != kMark) return false;
  text.remove_prefix(kMark.size());
  return true;
}

std::variant<std::string, std::string> ReadRegularFile(const std::filesystem::path& file,
                                                       std::uintmax_t limit) {
  using Result = std::variant<std::string, std::string>;
  const auto fail = [](std::string_view what) { return Result(std::in_place_index<1>, std::string(what)); };
  // Opened without blocking, so that a FIFO with no writer cannot hold the open; the kind is
  // checked on what was opened, so that the file cannot be swapped in between.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return fail(std::strerror(errno));
  const std::unique_ptr<const int, FdCloser> closer(&fd);
  struct stat status {};
  if (::fstat(fd, &status) != 0) return fail(std::strerror(errno));
  if (!S_ISREG(status.st_mode)) return fail(fmt::format("is {}, expected a regular file", KindOf(status.st_mode)));
  const auto size = static_cast<std::uintmax_t>(status.st_size);
  if (size > limit) {
    return fail(fmt::format("is {} bytes, more than the {} a file of the game may have", size, limit));
  }
  std::string text(static_cast<std::size_t>(size), '\0');
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t got = ::read(fd, text.data() + done, text.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return fail(std::strerror(errno));
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  // A file that shrank while being read is taken as it now is.
  text.resize(done);
  return Result(std::in_place_index<0>, std::move(text));
}

}  // namespace larkspin
