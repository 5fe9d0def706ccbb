// The program's resident memory, as the health lines report it.
#include "app/resident_memory.h"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cstring>

namespace larkspin {
namespace {

// Samples resident memory three times around a 64 MiB anonymous mapping: before it exists, once it
// is mapped, and after all its bytes are written. Each difference is checked against the block
// size, so the figure must follow written pages and ignore reserved ones.
constexpr std::size_t kBlockBytes = std::size_t{64} << 20;
constexpr std::int64_t kBlockKib = 64 * 1024;

// Mapped straight from the kernel, so no allocator can hand back pages already resident.
class FreshBlock {
 public:
  FreshBlock()
      : bytes_(mmap(nullptr, kBlockBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
                    -1, 0)) {}
  ~FreshBlock() {
    if (bytes_ != MAP_FAILED) munmap(bytes_, kBlockBytes);
  }
  // A copy would unmap the same address range a second time.
  FreshBlock(const FreshBlock&) = delete;
  FreshBlock& operator=(const FreshBlock&) = delete;

  bool Mapped() const { return bytes_ != MAP_FAILED; }
  void Touch() { std::memset(bytes_, 1, kBlockBytes); }

 private:
  void* bytes_;
};

TEST(ResidentMemoryTest, CountsPagesInUseNotPagesMerelyMapped) {
  const std::optional<std::int64_t> start = ResidentKibibytes();
  ASSERT_TRUE(start.has_value());
  EXPECT_GT(*start, 0);

  FreshBlock block;
  ASSERT_TRUE(block.Mapped());
  const std::optional<std::int64_t> mapped = ResidentKibibytes();
  ASSERT_TRUE(mapped.has_value());
  // The slack for other memory the process takes meanwhile is 65536 / 4 = 16384 KiB.
  EXPECT_LT(*mapped - *start, kBlockKib / 4);

  block.Touch();
  const std::optional<std::int64_t> touched = ResidentKibibytes();
  ASSERT_TRUE(touched.has_value());
  // Between 49152 and 81920 KiB.
  EXPECT_GE(*touched - *mapped, kBlockKib * 3 / 4);
  EXPECT_LT(*touched - *mapped, kBlockKib * 5 / 4);
}

}  // namespace
}  // namespace larkspin
