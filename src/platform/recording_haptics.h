#pragma once
// Haptics that only remember: the desktop has no motor, tests read what was asked for.

#include <vector>

#include "platform/haptics_service.h"

namespace larkspin {

class RecordingHaptics : public HapticsService {
 public:
  void Impact(HapticImpact impact) override { impacts_.push_back(impact); }
  const std::vector<HapticImpact>& Impacts() const { return impacts_; }
  void Clear() { impacts_.clear(); }

 private:
  std::vector<HapticImpact> impacts_;
};

}  // namespace larkspin
