#pragma once
// Builds a SynthClip from layered voices: tones that glide between two pitches and noise bursts,
// each shaped by an envelope that rises over `attack`, dies away with the time constant `decay`,
// and always closes to silence at the voice's end, so that no voice clicks when it stops.
// Finish scales the mix to a chosen peak, so that no clip ever clips.

#include <cstdint>

#include "app/desktop/audio/synth_clip.h"

namespace larkspin {

enum class Wave { Sine, Triangle, SoftSquare };

struct Tone {
  Wave wave = Wave::Sine;
  float start = 0.0f;   // seconds into the clip
  float length = 0.0f;  // seconds
  float fromHz = 440.0f;
  float toHz = 440.0f;  // reached at the end of the voice, gliding evenly in pitch
  float gain = 1.0f;
  float attack = 0.004f;
  float decay = 1e6f;
  float tremoloHz = 0.0f;
  float tremoloDepth = 0.0f;  // share of the amplitude
};

struct Noise {
  float start = 0.0f;
  float length = 0.0f;
  float gain = 1.0f;
  float attack = 0.002f;
  float decay = 1e6f;
  float lowPassHz = 4000.0f;
  std::uint32_t seed = 1;
};

class ClipWriter {
 public:
  ClipWriter(float seconds, int sampleRate);

  void Add(const Tone& tone);
  void Add(const Noise& noise);
  // The mix scaled so that its loudest sample is `peak` (in (0, 1]).
  SynthClip Finish(float peak);

 private:
  float Envelope(float t, float length, float attack, float decay) const;

  SynthClip clip_;
};

}  // namespace larkspin
