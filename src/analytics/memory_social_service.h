#pragma once
// The social service where there is none to talk to: it keeps its state in memory, succeeds at
// the frame after it was asked to start, and counts the app starts it is told of. A test can make
// the start fail, and play the service covering the game and leaving it.

#include <vector>

#include "analytics/service_clock.h"
#include "analytics/social_service.h"

namespace larkspin {

class MemorySocialService : public SocialService {
 public:
  explicit MemorySocialService(ServiceClock& clock) : clock_(clock) {}

  bool IsInitialized() const override { return initialized_; }
  void Initialize(InitCallback onInitialized, ShownCallback onGameShown) override;
  void ActivateApp() override { ++activations_; }
  SocialSettings& Settings() override { return settings_; }

  int Activations() const { return activations_; }
  // From now on a start ends without success.
  void SetInitializationFails(bool fails) { initializationFails_ = fails; }
  // Tells every shown callback given so far.
  void ShowGame(bool isGameShown);

 private:
  ServiceClock& clock_;
  SocialSettings settings_;
  std::vector<ShownCallback> shownCallbacks_;
  bool initialized_ = false;
  bool initializationFails_ = false;
  int activations_ = 0;
};

}  // namespace larkspin
