#pragma once
// Plays the game's short effect clips through the audio source on its own object, as long as the
// player has sound switched on. The setting is read at every call, so the settings panel takes
// effect with the next sound. Nothing is queued: a sound that may not play now is dropped. Some
// clips play only into silence, so that they never overlap another of this manager's sounds.

#include "platform/services/audio_service.h"
#include "platform/core/component.h"

namespace larkspin {

template <class T>
class FieldTable;
class AudioSource;

class SoundManager : public Component {
 public:
  static SoundManager* instance;

  // Set by the scene file.
  AudioClip jeweleryPick;
  AudioClip jeweleryDropOnTable;
  AudioClip jeweleryDropOnFloor;
  AudioClip popUp;
  AudioClip processingSound;
  AudioClip rockPressed;
  AudioClip ringProcessing;
  AudioClip rewardSound;

  // Runtime.
  AudioSource* audioSource = nullptr;

  ~SoundManager() override;
  static void Describe(FieldTable<SoundManager>& table);

  void OnCreate() override;
  void OnStart() override;

  // Layered over whatever plays.
  void PlayPopUpSound();
  void PlayJeweleryDropOnTableSound();
  // Only into silence.
  void PlayRewardSound();
  void PlayJeweleryPickUpSound();
  void PlayJeweleryDropOnFloorSound();
  void PlayProcessingSound();
  void PlayRockPressedSound();
  void PlayRingProcessingSound();
  // Stops the source even with sound switched off.
  void StopSound();
  bool IsSoundEnabled() const;

 private:
  bool IsSoundPlaying() const;
  void Play(const AudioClip& clip);
  void PlayIntoSilence(const AudioClip& clip);
};

}  // namespace larkspin
