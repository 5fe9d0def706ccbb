#pragma once
// A sound made in code: mono float samples in [-1, 1] at a sample rate.

#include <vector>

namespace larkspin {

struct SynthClip {
  int sampleRate = 0;
  std::vector<float> samples;

  float Seconds() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.0f; }
};

}  // namespace larkspin
