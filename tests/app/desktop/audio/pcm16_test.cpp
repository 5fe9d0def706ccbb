/*
 * Checks the conversion of float samples to interleaved 16-bit frames, in mono and stereo.
 */
#include <gtest/gtest.h>

#include "app/desktop/audio/pcm16.h"

namespace larkspin {
namespace {

TEST(Pcm16Test, SamplesAreScaledHeldAtFullScaleAndCopiedToEveryChannel) {
  const SynthClip clip{44100, {0.0f, 1.0f, -1.0f, 2.5f, -3.0f, 0.5f, -0.25f}};
  // Full scale is 32767 both ways, so -1 gives -32767; 0.5 comes to 16383.5 and rounds to 16384.
  const std::vector<std::int16_t> expected = {0, 32767, -32767, 32767, -32767, 16384, -8192};
  for (const int channels : {1, 2}) {
    const auto frames = ToPcm16(clip, channels);
    ASSERT_EQ(frames.size(), clip.samples.size() * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < expected.size(); ++i)
      for (int c = 0; c < channels; ++c)
        EXPECT_EQ(frames[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)], expected[i]) << i;
  }
}

}  // namespace
}  // namespace larkspin
