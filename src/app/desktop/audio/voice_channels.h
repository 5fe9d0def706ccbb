#pragma once
// The mixer as the game's audio source sees it: a set of channels, each playing at most one
// sound, where a sound is one of the clips made at start-up, named by its place in
// ClipRecipes(). The program uses SDL_mixer's channels; tests use channels on a stepped clock.

#include <cstddef>

namespace larkspin {

class VoiceChannels {
 public:
  virtual ~VoiceChannels() = default;
  // Plays the sound once on a free channel; false when every channel is busy.
  virtual bool Play(std::size_t sound) = 0;
  virtual bool AnyPlaying() const = 0;
  virtual void HaltAll() = 0;
};

}  // namespace larkspin
