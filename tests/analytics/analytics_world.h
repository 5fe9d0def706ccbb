#pragma once
// A scene whose services carry recording analytics and the build's keys, stepped with a fixed
// frame time; the analytics answer between frames, as the program's loop lets them.

#include <string>

#include "analytics/recording_analytics.h"
#include "analytics/scene_analytics.h"
#include "platform/storage/app_settings.h"
#include "platform/core/scene.h"
#include "platform/services/services.h"

namespace larkspin::test {

inline constexpr float kAnalyticsFrame = 0.125f;

struct AnalyticsWorld {
  AppSettings settings{.gaGameKey = "game-key-7", .gaSecretKey = "secret-key-7", .fbAppId = "fb-app-7"};
  OwnedServices owned;
  RecordingAnalytics analytics;
  Services services = With(owned.Get(), settings, analytics);
  Scene scene{1, &services};

  static Services With(Services base, const AppSettings& settings, AnalyticsServices& analytics) {
    base.settings = &settings;
    ProvideAnalytics(base, &analytics);
    return base;
  }

  // A new top-level object with a T, created and enabled; its first frame is still to come.
  template <class T>
  T& Add(std::string name) {
    Scene::BuildScope build(scene);
    return scene.CreateObject(std::move(name)).AddComponent<T>();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      scene.Step(kAnalyticsFrame);
      analytics.Update(kAnalyticsFrame);
    }
  }
};

}  // namespace larkspin::test
