/*
 * Forwards a scene object's playback calls to the AudioService in its scene's services, so
 * IsPlaying and Stop concern that shared source, not this component's clips alone.
 */
#include "platform/services/audio_source.h"

#include "platform/services/audio_service.h"
#include "platform/scene_files/component_registry.h"
#include "platform/core/scene.h"

namespace larkspin {

void AudioSource::Describe(FieldTable<AudioSource>&) {}

void AudioSource::PlayOneShot(const AudioClip& clip) {
  if (clip.IsSet()) GetScene().GetServices().audio->PlayOneShot(clip);
}

bool AudioSource::IsPlaying() const { return GetScene().GetServices().audio->IsPlaying(); }

void AudioSource::Stop() { GetScene().GetServices().audio->Stop(); }

}  // namespace larkspin
