/*
 * Works out when playback would end, without making a sound.
 */
#include "platform/services/headless_audio.h"

#include <algorithm>

#include "platform/scene_files/component_registry.h"

namespace larkspin {

void AudioClip::Describe(FieldTable<AudioClip>& table) {
  table.Field("name", &AudioClip::name).Field("seconds", &AudioClip::seconds);
}

void HeadlessAudio::PlayOneShot(const AudioClip& clip) {
  // At now_ 10, a 5 second clip followed by a 2 second one still ends at 15.
  endTime_ = std::max(endTime_, now_ + static_cast<double>(clip.seconds));
  played_.Add(&clip);
}

}  // namespace larkspin
