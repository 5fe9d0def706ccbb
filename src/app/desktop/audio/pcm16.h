#pragma once
// A made clip in the mixer's format: signed 16-bit samples, the mono sound copied to every
// channel of each frame. Values beyond [-1, 1] are held at full scale rather than wrapping.

#include <cstdint>
#include <vector>

#include "app/desktop/audio/synth_clip.h"

namespace larkspin {

std::vector<std::int16_t> ToPcm16(const SynthClip& clip, int channels);

}  // namespace larkspin
