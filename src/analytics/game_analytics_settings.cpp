/*
 * Fills slots that AddPlatform has already made; an index at or past the slot count changes
 * nothing, so platforms must be added before their keys and build.
 */
#include "analytics/game_analytics_settings.h"

namespace larkspin {

void GameAnalyticsSettings::SetGameKey(std::size_t slot, std::string_view key) {
  if (slot < slots_.size()) slots_[slot].gameKey.assign(key);
}

void GameAnalyticsSettings::SetSecretKey(std::size_t slot, std::string_view key) {
  if (slot < slots_.size()) slots_[slot].secretKey.assign(key);
}

void GameAnalyticsSettings::SetBuild(std::size_t slot, std::string_view build) {
  if (slot < slots_.size()) slots_[slot].build.assign(build);
}

}  // namespace larkspin
