/*
 * Opens the audio device, turns each clip recipe into samples at the rate and channel count the
 * device really has, and plays the resulting chunks by index. Chunks are stored in the order of
 * ClipRecipes(), so the index a caller passes to Play is a recipe's place in that list. Open
 * returns either a mixer with every chunk made or a message, with the device and SDL's audio given
 * back.
 */
#include "app/desktop/audio/mixer_channels.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>

#include "app/desktop/audio/clip_recipes.h"
#include "app/desktop/audio/pcm16.h"

namespace larkspin {

namespace {

constexpr int kRequestedRate = 48000;
constexpr int kRequestedChannels = 2;
// Frames per device buffer: short enough that a pop sounds with the step that caused it.
constexpr int kBufferFrames = 1024;

}  // namespace

std::variant<std::unique_ptr<MixerChannels>, std::string> MixerChannels::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fmt::format("audio: SDL audio did not start: {}", SDL_GetError());
  if (Mix_OpenAudio(kRequestedRate, AUDIO_S16SYS, kRequestedChannels, kBufferFrames) != 0) {
    std::string error = fmt::format("audio: no audio device could be opened: {}", Mix_GetError());
    // No MixerChannels exists yet to do this in its destructor.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return error;
  }
  // From here the destructor closes the device.
  std::unique_ptr<MixerChannels> mixer(new MixerChannels());
  int rate = 0;
  Uint16 format = 0;
  int channels = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  if (format != AUDIO_S16SYS || rate <= 0 || channels <= 0)
    return fmt::format("audio: the device opened as {} Hz, format {:#x}, {} channels; expected signed 16-bit samples",
                       rate, format, channels);
  Mix_AllocateChannels(kChannels);

  for (const ClipRecipe& recipe : ClipRecipes()) {
    // The mixer does not copy the samples. Growing pcm_ moves the inner vectors, which keeps their
    // heap buffers and so the chunks' pointers valid.
    std::vector<std::int16_t>& pcm = mixer->pcm_.emplace_back(ToPcm16(recipe.make(recipe.seconds, rate), channels));
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(pcm.data()),
                                         static_cast<Uint32>(pcm.size() * sizeof(std::int16_t)));
    if (!chunk) return fmt::format("audio: clip '{}' was refused by the mixer: {}", recipe.name, Mix_GetError());
    mixer->chunks_.push_back(chunk);
  }
  return mixer;
}

MixerChannels::~MixerChannels() {
  // Playback stops first, since a sounding channel still reads its chunk.
  Mix_HaltChannel(-1);
  for (Mix_Chunk* chunk : chunks_) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerChannels::Play(std::size_t sound) {
  if (sound >= chunks_.size()) return false;
  return Mix_PlayChannel(-1, chunks_[sound], 0) >= 0;
}

bool MixerChannels::AnyPlaying() const { return Mix_Playing(-1) > 0; }

void MixerChannels::HaltAll() { Mix_HaltChannel(-1); }

}  // namespace larkspin
