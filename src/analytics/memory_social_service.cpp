#include "analytics/memory_social_service.h"

#include <utility>

namespace larkspin {

void MemorySocialService::Initialize(InitCallback onInitialized, ShownCallback onGameShown) {
  if (onGameShown) shownCallbacks_.push_back(std::move(onGameShown));
  clock_.AtNextFrame([this, done = std::move(onInitialized)] {
    if (!initializationFails_) initialized_ = true;
    if (done) done();
  });
}

void MemorySocialService::ShowGame(bool isGameShown) {
  // A copy: a callback may start the service again and add one.
  const std::vector<ShownCallback> callbacks = shownCallbacks_;
  for (const ShownCallback& callback : callbacks) callback(isGameShown);
}

}  // namespace larkspin
