#pragma once
// A small disk of its own for a test: a tmpfs mounted in a scratch directory (root only), which
// the test fills to the last byte.

#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace larkspin {

class SmallDisk {
 public:
  explicit SmallDisk(std::filesystem::path mountPoint) : mountPoint_(std::move(mountPoint)) {
    std::filesystem::create_directories(mountPoint_);
    if (mount("larkspin-test", mountPoint_.c_str(), "tmpfs", 0, "size=512k") == 0) {
      mounted_ = true;
    } else {
      whyNot_ = std::string("cannot mount a tmpfs (needs root): ") + std::strerror(errno);
    }
  }
  ~SmallDisk() {
    if (mounted_) umount2(mountPoint_.c_str(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  // Empty when the disk is there.
  const std::string& WhyNot() const { return whyNot_; }
  const std::filesystem::path& path() const { return mountPoint_; }

  // Writes a filler file until the disk refuses another byte.
  void Fill() const {
    std::FILE* filler = std::fopen((mountPoint_ / "filler").c_str(), "wb");
    if (!filler) return;
    const std::string block(4096, 'f');
    while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0) {
    }
    std::fclose(filler);
    // What is left is less than a block; the last bytes go one at a time.
    filler = std::fopen((mountPoint_ / "filler").c_str(), "ab");
    while (filler && std::fputc('f', filler) != EOF && std::fflush(filler) == 0) {
    }
    if (filler) std::fclose(filler);
  }

 private:
  std::filesystem::path mountPoint_;
  bool mounted_ = false;
  std::string whyNot_;
};

}  // namespace larkspin
