#pragma once

#include <cstdint>

namespace larkspin {

enum class HapticImpact : std::uint8_t { Light, Medium, Heavy, Soft };

class HapticsService {
 public:
  virtual ~HapticsService() = default;
  // One impact of the given strength; devices without haptics do nothing.
  virtual void Impact(HapticImpact impact) = 0;
};

}  // namespace larkspin
