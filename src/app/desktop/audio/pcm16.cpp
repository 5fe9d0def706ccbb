/*
 * Scales each float sample to 16 bits and repeats it once per channel, giving interleaved frames.
 */
#include "app/desktop/audio/pcm16.h"

#include <algorithm>
#include <cmath>

namespace larkspin {

std::vector<std::int16_t> ToPcm16(const SynthClip& clip, int channels) {
  std::vector<std::int16_t> frames;
  frames.reserve(clip.samples.size() * static_cast<std::size_t>(channels));
  for (float sample : clip.samples) {
    // 0.5 gives 16383.5, rounded to 16384; -1 gives -32767.
    const auto value = static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
    for (int c = 0; c < channels; ++c) frames.push_back(value);
  }
  return frames;
}

}  // namespace larkspin
