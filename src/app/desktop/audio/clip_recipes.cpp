#include "app/desktop/audio/clip_recipes.h"

#include "app/desktop/audio/clip_writer.h"

namespace larkspin {

namespace {

// An item hops onto a stack: a quick rising bubble.
SynthClip Pop(float seconds, int rate) {
  ClipWriter writer(seconds, rate);
  writer.Add(Tone{.length = seconds, .fromHz = 320, .toHz = 900, .attack = 0.003f, .decay = 0.05f});
  writer.Add(Tone{.length = seconds * 0.5f, .fromHz = 640, .toHz = 1800, .gain = 0.25f, .attack = 0.003f, .decay = 0.03f});
  return writer.Finish(0.7f);
}

// Cash arrives: two bell notes a fourth apart, each with a soft octave above it.
SynthClip Reward(float seconds, int rate) {
  ClipWriter writer(seconds, rate);
  const float notes[] = {1318.5f, 1760.0f};
  const float starts[] = {0.0f, 0.09f};
  for (int i = 0; i < 2; ++i) {
    const float length = seconds - starts[i];
    writer.Add(Tone{.start = starts[i], .length = length, .fromHz = notes[i], .toHz = notes[i], .decay = 0.18f});
    writer.Add(Tone{.start = starts[i], .length = length, .fromHz = notes[i] * 2.0f, .toHz = notes[i] * 2.0f,
                    .gain = 0.3f, .decay = 0.08f});
  }
  return writer.Finish(0.6f);
}

// A jewel is picked up: a bright little glint.
SynthClip JewelPick(float seconds, int rate) {
  ClipWriter writer(seconds, rate);
  writer.Add(Tone{.wave = Wave::Triangle, .length = seconds, .fromHz = 1500, .toHz = 2300, .decay = 0.05f});
  return writer.Finish(0.55f);
}

// A jewel is set on a table: a glassy clink of two unrelated partials.
SynthClip JewelTable(float seconds, int rate) {
  ClipWriter writer(seconds, rate);
  writer.Add(Tone{.length = seconds, .fromHz = 2637, .toHz = 2637, .attack = 0.001f, .decay = 0.05f});
  writer.Add(Tone{.length = seconds, .fromHz = 3951, .toHz = 3951, .gain = 0.5f, .attack = 0.001f, .decay = 0.03f});
  writer.Add(Noise{.length = 0.02f, .gain = 0.3f, .lowPassHz = 6000, .seed = 7});
  return writer.Finish(0.5f);
}

// A jewel drops on the floor: a dull knock under a falling clink.
SynthClip JewelFloor(float seconds, int rate) {
  ClipWriter writer(seconds, rate);
  writer.Add(Noise{.length = 0.08f, .gain = 1.0f, .decay = 0.02f, .lowPassHz = 600, .seed = 11});
  writer.Add(Tone{.length = seconds, .fromHz = 1100, .toHz = 800, .gain = 0.4f, .attack = 0.002f, .decay = 0.06f});
  return writer.Finish(0.6f);
}

// A machine runs: a low buzzing hum that throbs, rising and settling within its second.
SynthClip Processing(float seconds, int rate) {
  ClipWriter writer(seconds, rate);
  writer.Add(Tone{.wave = Wave::SoftSquare, .length = seconds, .fromHz = 110, .toHz = 110, .gain = 0.5f,
                  .attack = 0.12f, .tremoloHz = 6, .tremoloDepth = 0.3f});
  writer.Add(Tone{.length = seconds, .fromHz = 55, .toHz = 55, .attack = 0.12f});
  writer.Add(Noise{.length = seconds, .gain = 0.15f, .attack = 0.12f, .lowPassHz = 900, .seed = 3});
  return writer.Finish(0.45f);
}

// The press comes down on a stone: a deep thud with a gritty crunch.
SynthClip RockPressed(float seconds, int rate) {
  ClipWriter writer(seconds, rate);
  writer.Add(Tone{.length = seconds, .fromHz = 150, .toHz = 42, .attack = 0.002f, .decay = 0.12f});
  writer.Add(Noise{.length = seconds * 0.6f, .gain = 0.6f, .attack = 0.001f, .decay = 0.05f, .lowPassHz = 1800, .seed = 5});
  return writer.Finish(0.85f);
}

// The ring machine spins: a higher whirr that climbs a little as it runs.
SynthClip RingProcessing(float seconds, int rate) {
  ClipWriter writer(seconds, rate);
  writer.Add(Tone{.wave = Wave::SoftSquare, .length = seconds, .fromHz = 220, .toHz = 262, .gain = 0.4f,
                  .attack = 0.1f, .tremoloHz = 11, .tremoloDepth = 0.4f});
  writer.Add(Tone{.wave = Wave::Triangle, .length = seconds, .fromHz = 440, .toHz = 523, .gain = 0.25f, .attack = 0.1f});
  writer.Add(Noise{.length = seconds, .gain = 0.12f, .attack = 0.1f, .lowPassHz = 2500, .seed = 9});
  return writer.Finish(0.45f);
}

constexpr ClipRecipe kRecipes[] = {
    {"pop", 0.2f, Pop},
    {"reward", 0.6f, Reward},
    {"jewel_pick", 0.2f, JewelPick},
    {"jewel_table", 0.2f, JewelTable},
    {"jewel_floor", 0.3f, JewelFloor},
    {"processing", 1.0f, Processing},
    {"rock_pressed", 0.4f, RockPressed},
    {"ring_processing", 1.0f, RingProcessing},
};

}  // namespace

std::span<const ClipRecipe> ClipRecipes() { return kRecipes; }

}  // namespace larkspin
