#pragma once
// An audio source without sound: it knows what would be playing from each clip's length on the
// scene's unscaled clock, so that "play only when silent" rules can be tested and traced.

#include <vector>

#include "platform/audio_service.h"

namespace larkspin {

class HeadlessAudio : public AudioService {
 public:
  void PlayOneShot(const AudioClip& clip) override;
  bool IsPlaying() const override { return now_ < endTime_; }
  void Stop() override { endTime_ = now_; }
  void Tick(double unscaledTime) override { now_ = unscaledTime; }

  // Names of the clips played so far, in order (capacity kept, for tests and traces).
  const std::vector<const AudioClip*>& Played() const { return played_; }
  void ClearPlayed() { played_.clear(); }

 private:
  double now_ = 0.0;
  double endTime_ = 0.0;
  std::vector<const AudioClip*> played_;
};

}  // namespace larkspin
