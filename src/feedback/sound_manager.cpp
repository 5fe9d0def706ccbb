/*
 * Each public play method hands its clip either to Play, which layers it, or to PlayIntoSilence,
 * which first asks whether the source is busy and then goes through Play as well. Play is thus the
 * one gate where the sound setting and the presence of a source are checked. The shared pointer is
 * set at creation but the source is found at the start, so a sound asked for in between is
 * dropped.
 */
#include "feedback/sound_manager.h"

#include "progress/preference_keys.h"
#include "platform/services/audio_source.h"
#include "platform/scene_files/component_registry.h"
#include "platform/core/scene.h"

namespace larkspin {

SoundManager* SoundManager::instance = nullptr;

SoundManager::~SoundManager() {
  // A manager created later may have taken over the pointer; destroying the older one must not
  // clear it.
  if (instance == this) instance = nullptr;
}

void SoundManager::Describe(FieldTable<SoundManager>& table) {
  table.Field("jeweleryPick", &SoundManager::jeweleryPick)
      .Field("jeweleryDropOnTable", &SoundManager::jeweleryDropOnTable)
      .Field("jeweleryDropOnFloor", &SoundManager::jeweleryDropOnFloor)
      .Field("popUp", &SoundManager::popUp)
      .Field("processingSound", &SoundManager::processingSound)
      .Field("rockPressed", &SoundManager::rockPressed)
      .Field("ringProcessing", &SoundManager::ringProcessing)
      .Field("rewardSound", &SoundManager::rewardSound)
      // The operations no code calls, for animation events and buttons.
      .Operation("PlayPopUpSound", &SoundManager::PlayPopUpSound)
      .Operation("PlayJeweleryDropOnTableSound", &SoundManager::PlayJeweleryDropOnTableSound)
      .Operation("PlayRewardSound", &SoundManager::PlayRewardSound)
      .Operation("PlayJeweleryPickUpSound", &SoundManager::PlayJeweleryPickUpSound)
      .Operation("PlayJeweleryDropOnFloorSound", &SoundManager::PlayJeweleryDropOnFloorSound)
      .Operation("PlayProcessingSound", &SoundManager::PlayProcessingSound)
      .Operation("PlayRockPressedSound", &SoundManager::PlayRockPressedSound)
      .Operation("PlayRingProcessingSound", &SoundManager::PlayRingProcessingSound)
      .Operation("StopSound", &SoundManager::StopSound);
}

// The manager created last wins the shared pointer.
void SoundManager::OnCreate() { instance = this; }

void SoundManager::OnStart() { audioSource = Object().GetComponent<AudioSource>(); }

bool SoundManager::IsSoundEnabled() const {
  // Just the stored value 1 means on; any other number reads as off.
  return preference_keys::Read(*GetScene().GetServices().preferences, preference_keys::Sound) == 1;
}

// A missing source counts as silent, so the request still reaches Play and is dropped there.
bool SoundManager::IsSoundPlaying() const { return audioSource && audioSource->IsPlaying(); }

void SoundManager::Play(const AudioClip& clip) {
  if (IsSoundEnabled() && audioSource) audioSource->PlayOneShot(clip);
}

void SoundManager::PlayIntoSilence(const AudioClip& clip) {
  // Asks about the source as a whole, not this clip: a pop-up still sounding drops a pick-up
  // sound, while a pop-up asked for during a pick-up sound is layered over it.
  if (!IsSoundPlaying()) Play(clip);
}

void SoundManager::PlayPopUpSound() { Play(popUp); }

void SoundManager::PlayJeweleryDropOnTableSound() { Play(jeweleryDropOnTable); }

void SoundManager::PlayRewardSound() {
  // An unset reward clip ends the call before the source or the setting is asked; the other
  // methods pass their clips on unchecked.
  if (rewardSound.IsSet()) PlayIntoSilence(rewardSound);
}

void SoundManager::PlayJeweleryPickUpSound() { PlayIntoSilence(jeweleryPick); }

void SoundManager::PlayJeweleryDropOnFloorSound() { PlayIntoSilence(jeweleryDropOnFloor); }

void SoundManager::PlayProcessingSound() { PlayIntoSilence(processingSound); }

void SoundManager::PlayRockPressedSound() { PlayIntoSilence(rockPressed); }

void SoundManager::PlayRingProcessingSound() { PlayIntoSilence(ringProcessing); }

void SoundManager::StopSound() {
  if (audioSource) audioSource->Stop();
}

}  // namespace larkspin
