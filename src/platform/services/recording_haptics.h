#pragma once
// Haptics that only remember: the desktop has no motor, tests read what was asked for lately
// (see RecentCalls).

#include <cstddef>
#include <vector>

#include "platform/services/haptics_service.h"
#include "platform/services/recent_calls.h"

namespace larkspin {

class RecordingHaptics : public HapticsService {
 public:
  void Impact(HapticImpact impact) override { impacts_.Add(impact); }
  const std::vector<HapticImpact>& Impacts() const { return impacts_.Latest(); }
  std::size_t ImpactCount() const { return impacts_.Total(); }
  void Clear() { impacts_.Clear(); }

 private:
  RecentCalls<HapticImpact> impacts_;
};

}  // namespace larkspin
