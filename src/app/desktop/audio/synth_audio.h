#pragma once
// The game's one audio source with real sound: one-shot clips by name, layered on free mixer
// channels, and playing while any of them still sounds, which is what "play only into silence"
// asks of the source. The clips are made in code when the source opens.

#include <cstddef>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "app/desktop/audio/voice_channels.h"
#include "platform/services/audio_service.h"

namespace larkspin {

class SynthAudio final : public AudioService {
 public:
  // Opens the default audio device through SDL_mixer. Fails (with the reason) where there is no
  // device, as under a virtual display; the caller then plays without sound.
  static std::variant<std::unique_ptr<SynthAudio>, std::string> Open();

  explicit SynthAudio(std::unique_ptr<VoiceChannels> channels);

  // A clip whose name has no sound is reported once and stays silent.
  void PlayOneShot(const AudioClip& clip) override;
  bool IsPlaying() const override { return channels_->AnyPlaying(); }
  void Stop() override { channels_->HaltAll(); }

 private:
  std::unique_ptr<VoiceChannels> channels_;
  std::vector<std::string> unknownClips_;
};

}  // namespace larkspin
