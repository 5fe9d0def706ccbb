// A headless run steps just enough frames to cover its seconds, whatever the rounding.

#include "app/frame_count.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>

namespace larkspin {
namespace {

struct FrameCase {
  double seconds;
  double frameTime;
  std::optional<std::uint64_t> frames;
};

void PrintTo(const FrameCase& c, std::ostream* out) {
  *out << c.seconds << " s at " << c.frameTime << " s";
}

class FramesToCoverTest : public testing::TestWithParam<FrameCase> {};

TEST_P(FramesToCoverTest, CountsTheFramesThatCoverTheSeconds) {
  EXPECT_EQ(FramesToCover(GetParam().seconds, GetParam().frameTime), GetParam().frames);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FramesToCoverTest,
    testing::Values(FrameCase{10.0, 1.0 / 60.0, 600},
                    // 3 / 0.3 is 10.000000000000002 in doubles; 0.7 / 0.1 is 6.999999999999999.
                    FrameCase{3.0, 0.3, 10}, FrameCase{0.7, 0.1, 7},
                    // A part frame is a whole frame.
                    FrameCase{0.25, 0.1, 3}, FrameCase{1.5, 1.0, 2}, FrameCase{1e-9, 1.0, 1},
                    FrameCase{1e300, 1e-300, std::nullopt}));

}  // namespace
}  // namespace larkspin
