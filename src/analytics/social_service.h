#pragma once
// The social service (Facebook) as the game calls it. Its answers come on the main loop in a
// later frame, never inside the call that asked. It keeps the callbacks it is given until they
// have run; the components that give them survive scene loads, so they outlive them.

#include <functional>
#include <utility>

#include "analytics/social_settings.h"

namespace larkspin {

class SocialService {
 public:
  using InitCallback = std::function<void()>;
  // Told false when the service's own screens cover the game, true when they leave it.
  using ShownCallback = std::function<void(bool isGameShown)>;

  virtual ~SocialService() = default;

  virtual bool IsInitialized() const = 0;
  // `onInitialized` is called once the attempt has ended, whether or not it succeeded
  // (IsInitialized tells); `onGameShown` each time the game is covered or shown again.
  virtual void Initialize(InitCallback onInitialized, ShownCallback onGameShown) = 0;
  // Reports a start of the app.
  virtual void ActivateApp() = 0;
  virtual SocialSettings& Settings() = 0;

  // The start-up both social managers make: report the app start if the service is up already,
  // otherwise start it with the given callbacks.
  void ActivateOrInitialize(InitCallback onInitialized, ShownCallback onGameShown) {
    if (IsInitialized()) {
      ActivateApp();
      return;
    }
    Initialize(std::move(onInitialized), std::move(onGameShown));
  }
};

}  // namespace larkspin
