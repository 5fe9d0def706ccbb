#pragma once
// The game's sound effects, made in code at start-up, by the clip names the scenes give the
// sound manager. Each clip lasts as long as the scene says it does, so that the rule "play only
// into silence" behaves the same with real sound as without.

#include <span>
#include <string_view>

#include "app/desktop/audio/synth_clip.h"

namespace larkspin {

struct ClipRecipe {
  std::string_view name;
  float seconds;
  SynthClip (*make)(float seconds, int sampleRate);
};

std::span<const ClipRecipe> ClipRecipes();

}  // namespace larkspin
