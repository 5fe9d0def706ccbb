#pragma once
// The SDL_mixer side of the game's sound: opens the default device, makes every clip of
// ClipRecipes() at the device's rate and keeps them as mixer chunks, and plays them on a pool of
// channels. Closing gives the device and SDL's audio back.

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "app/desktop/audio/voice_channels.h"

struct Mix_Chunk;

namespace larkspin {

class MixerChannels final : public VoiceChannels {
 public:
  // Enough for every pop of a fast pick-up run to ring out over the machines' hums.
  static constexpr int kChannels = 16;

  static std::variant<std::unique_ptr<MixerChannels>, std::string> Open();
  ~MixerChannels() override;
  MixerChannels(const MixerChannels&) = delete;
  MixerChannels& operator=(const MixerChannels&) = delete;

  bool Play(std::size_t sound) override;
  bool AnyPlaying() const override;
  void HaltAll() override;

 private:
  MixerChannels() = default;

  // The chunks point into these buffers, which therefore live as long as the chunks.
  std::vector<std::vector<std::int16_t>> pcm_;
  std::vector<Mix_Chunk*> chunks_;
};

}  // namespace larkspin
