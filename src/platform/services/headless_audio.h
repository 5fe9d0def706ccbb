#pragma once
// An audio source without sound: it knows what would be playing from each clip's length on the
// scene's unscaled clock, so that "play only when silent" rules can be tested and traced.

#include <vector>

#include "platform/services/audio_service.h"
#include "platform/services/recent_calls.h"

namespace larkspin {

class HeadlessAudio : public AudioService {
 public:
  void PlayOneShot(const AudioClip& clip) override;
  bool IsPlaying() const override { return now_ < endTime_; }
  void Stop() override { endTime_ = now_; }
  void Tick(double unscaledTime) override { now_ = unscaledTime; }

  // The clips played lately, in order (see RecentCalls), and how many were played in all.
  const std::vector<const AudioClip*>& Played() const { return played_.Latest(); }
  std::size_t PlayedCount() const { return played_.Total(); }
  void ClearPlayed() { played_.Clear(); }

 private:
  double now_ = 0.0;
  double endTime_ = 0.0;
  RecentCalls<const AudioClip*> played_;
};

}  // namespace larkspin
