/*
 * Sums voices into one buffer of float samples whose length is fixed at construction, then levels
 * it and hands it over. Each Add works out its voice sample by sample as gain, envelope and
 * waveform multiplied, and cuts off what runs past the buffer. The running mix may exceed 1, since
 * Finish rescales it. Finish moves the buffer out, so it must be the last call on a writer.
 */
#include "app/desktop/audio/clip_writer.h"

#include <algorithm>
#include <cmath>

namespace larkspin {

namespace {

constexpr double kTwoPi = 6.283185307179586;
// The closing fade of every voice, at most this long.
constexpr float kRelease = 0.02f;
constexpr float kClipFade = 0.005f;

float WaveAt(Wave wave, double phase) {
  const double s = std::sin(phase);
  switch (wave) {
    case Wave::Sine: return static_cast<float>(s);
    case Wave::Triangle: return static_cast<float>(2.0 / 3.14159265358979 * std::asin(s));
    // Rounded edges keep a buzzy tone free of the harsh overtones a hard square has.
    case Wave::SoftSquare: return static_cast<float>(std::tanh(3.0 * s) / std::tanh(3.0));
  }
  return 0.0f;
}

}  // namespace

ClipWriter::ClipWriter(float seconds, int sampleRate) {
  clip_.sampleRate = sampleRate;
  clip_.samples.assign(static_cast<std::size_t>(std::lround(seconds * static_cast<float>(sampleRate))), 0.0f);
}

float ClipWriter::Envelope(float t, float length, float attack, float decay) const {
  const float rise = attack > 0.0f ? std::min(1.0f, t / attack) : 1.0f;
  // Short voices close over a quarter of their length: 5 ms for one of 0.02 s, but the full 20 ms
  // for one of 0.2 s.
  const float release = std::min(kRelease, length * 0.25f);
  const float close = std::clamp((length - t) / release, 0.0f, 1.0f);
  return rise * std::exp(-t / decay) * close;
}

void ClipWriter::Add(const Tone& tone) {
  const auto rate = static_cast<float>(clip_.sampleRate);
  const auto first = static_cast<std::size_t>(std::lround(tone.start * rate));
  const auto count = static_cast<std::size_t>(std::lround(tone.length * rate));
  double phase = 0.0;
  for (std::size_t i = 0; i < count && first + i < clip_.samples.size(); ++i) {
    const float t = static_cast<float>(i) / rate;
    // Equal times give equal frequency ratios: from 320 to 900 Hz the midpoint is about 537 Hz,
    // not 610. Both ends must be above zero.
    const float hz = tone.fromHz * std::pow(tone.toHz / tone.fromHz, t / tone.length);
    const float tremolo = 1.0f - tone.tremoloDepth * 0.5f * (1.0f - std::cos(static_cast<float>(kTwoPi) * tone.tremoloHz * t));
    clip_.samples[first + i] += tone.gain * tremolo * Envelope(t, tone.length, tone.attack, tone.decay) * WaveAt(tone.wave, phase);
    // Adding up the phase keeps the wave continuous while the pitch glides; the sine of the
    // current frequency times `t` would run off pitch.
    phase += kTwoPi * hz / rate;
  }
}

void ClipWriter::Add(const Noise& noise) {
  const auto rate = static_cast<float>(clip_.sampleRate);
  const auto first = static_cast<std::size_t>(std::lround(noise.start * rate));
  const auto count = static_cast<std::size_t>(std::lround(noise.length * rate));
  const float smoothing = 1.0f - std::exp(-static_cast<float>(kTwoPi) * noise.lowPassHz / rate);
  std::uint32_t state = noise.seed ? noise.seed : 1u;  // xorshift never leaves zero
  float filtered = 0.0f;
  for (std::size_t i = 0; i < count && first + i < clip_.samples.size(); ++i) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    const float white = static_cast<float>(state) / 2147483648.0f - 1.0f;
    filtered += smoothing * (white - filtered);
    const float t = static_cast<float>(i) / rate;
    clip_.samples[first + i] += noise.gain * Envelope(t, noise.length, noise.attack, noise.decay) * filtered;
  }
}

SynthClip ClipWriter::Finish(float peak) {
  float loudest = 0.0f;
  for (float sample : clip_.samples) loudest = std::max(loudest, std::abs(sample));
  // A silent mix is left alone, as scaling it would divide by zero.
  if (loudest > 0.0f)
    for (float& sample : clip_.samples) sample *= peak / loudest;
  // A voice left running past the clip's end would stop with a click; close the clip itself too.
  const auto fade = std::min(clip_.samples.size(), static_cast<std::size_t>(kClipFade * static_cast<float>(clip_.sampleRate)));
  // Counts back from the end: the last sample is multiplied by 0, so the clip ends exactly on
  // silence.
  for (std::size_t i = 0; i < fade; ++i)
    clip_.samples[clip_.samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
  return std::move(clip_);
}

}  // namespace larkspin
