#pragma once
// A private directory per test, and whole-file reads and writes for checking stores byte by byte.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace larkspin {

// Removed with everything in it when the test ends.
class ScratchDirectory {
 public:
  ScratchDirectory() : path_(MakeFresh()) {}
  ~ScratchDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  static std::filesystem::path MakeFresh() {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    // The random part keeps concurrent runs (Debug and sanitizer builds) apart.
    std::string name = std::string("larkspin-") + test->test_suite_name() + "." + test->name() +
                       "-" + std::to_string(std::random_device{}());
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    std::filesystem::path path = std::filesystem::path(testing::TempDir()) / name;
    std::filesystem::create_directories(path);
    return path;
  }

  std::filesystem::path path_;
};

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace larkspin
