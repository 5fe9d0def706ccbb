/*
 * Looks a clip up by name among the recipes and passes its position to the channels, which hold
 * their sounds in the same order. Opening goes through MixerChannels, whose error text is handed
 * on unchanged. Names without a recipe are kept in unknownClips_ so that later requests for them
 * return quietly.
 */
#include "app/desktop/audio/synth_audio.h"

#include <algorithm>

#include "app/desktop/audio/clip_recipes.h"
#include "app/desktop/audio/mixer_channels.h"
#include "platform/core/log.h"

namespace larkspin {

std::variant<std::unique_ptr<SynthAudio>, std::string> SynthAudio::Open() {
  auto channels = MixerChannels::Open();
  if (auto* error = std::get_if<std::string>(&channels)) return std::move(*error);
  return std::make_unique<SynthAudio>(std::move(std::get<std::unique_ptr<MixerChannels>>(channels)));
}

SynthAudio::SynthAudio(std::unique_ptr<VoiceChannels> channels) : channels_(std::move(channels)) {}

void SynthAudio::PlayOneShot(const AudioClip& clip) {
  const auto recipes = ClipRecipes();
  const auto found = std::find_if(recipes.begin(), recipes.end(), [&](const ClipRecipe& r) { return r.name == clip.name; });
  if (found != recipes.end()) {
    // Every channel busy: the sound is dropped, as the game drops any sound that cannot play now.
    channels_->Play(static_cast<std::size_t>(found - recipes.begin()));
    return;
  }
  if (std::find(unknownClips_.begin(), unknownClips_.end(), clip.name) != unknownClips_.end()) return;
  unknownClips_.push_back(clip.name);
  std::string known;
  // The first name gets no separator: recipes a and b would read "a, b".
  for (const ClipRecipe& recipe : recipes) known += (known.empty() ? "" : ", ") + std::string(recipe.name);
  spdlog::warn("sound: no clip named '{}' (an AudioClip name in the scene); expected one of {}; it stays silent",
               clip.name, known);
}

}  // namespace larkspin
