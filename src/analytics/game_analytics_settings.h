#pragma once
// The GameAnalytics client's settings record: one slot per platform added, each with the game's
// key pair and the build it reports. The secret key is held here only to be handed to the
// service; nothing prints or stores this record.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "analytics/platform.h"

namespace larkspin {

class GameAnalyticsSettings {
 public:
  struct Slot {
    Platform platform = Platform::Android;
    std::string gameKey;
    std::string secretKey;
    std::string build;
    bool operator==(const Slot&) const = default;
  };

  void ClearPlatforms() { slots_.clear(); }
  void AddPlatform(Platform platform) { slots_.push_back({platform, {}, {}, {}}); }
  // A slot no platform has been added for is left alone: there is nothing to key.
  void SetGameKey(std::size_t slot, std::string_view key);
  void SetSecretKey(std::size_t slot, std::string_view key);
  void SetBuild(std::size_t slot, std::string_view build);

  const std::vector<Slot>& Platforms() const { return slots_; }

 private:
  std::vector<Slot> slots_;
};

}  // namespace larkspin
