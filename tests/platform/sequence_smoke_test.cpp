/*
 * Runs one sequence through a timed wait, an awaited child and a next-frame wait, and checks by
 * frame number when each part resumes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/scene.h"

namespace larkspin {
namespace {

class Stamper : public Component {
 public:
  std::vector<std::uint64_t> frames;
  Sequence Run(float wait) {
    frames.push_back(GetScene().FrameCount());
    co_await Wait(wait);
    frames.push_back(GetScene().FrameCount());
    co_await Child();
    frames.push_back(GetScene().FrameCount());
  }
  Sequence Child() {
    co_await NextFrame();
    // The 100 tells the child's entry from its parent's: in frame 4 the child adds 104, then the
    // parent resumes and adds 4.
    frames.push_back(100 + GetScene().FrameCount());
  }
};

TEST(SequenceSmoke, WaitsChildAndNextFrame) {
  Scene scene;
  auto& s = scene.CreateObject("a").AddComponent<Stamper>();
  s.StartSequence("run", s.Run(0.3f));
  for (int i = 0; i < 6; ++i) scene.Step(0.1f);
  EXPECT_EQ(s.frames, (std::vector<std::uint64_t>{0, 3, 104, 4}));
}

}  // namespace
}  // namespace larkspin
