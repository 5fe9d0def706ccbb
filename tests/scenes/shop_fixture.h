#pragma once
// The shop scene loaded for a test: a seeded scene on recorded services, stepped at 60 frames a
// second, with the player placed by hand where a test wants it.

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "catalog/game_components.h"
#include "feedback/recorded_services.h"
#include "platform/core/captured_log.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/scene_files/scene_loader.h"
#include "platform/core/scene_object.h"

namespace larkspin::test {

inline const std::filesystem::path kShopScene =
    std::filesystem::path(LARKSPIN_ASSETS_DIR) / "scenes" / "shop.json";
inline constexpr float kFrame = 1.0f / 60.0f;

class ShopFixture : public testing::Test {
 protected:
  ShopFixture() {
    RegisterGameComponents();
    const SceneLoadResult result = LoadSceneFile(scene, kShopScene);
    EXPECT_TRUE(result.ok) << result.error;
    loaded = result.ok;
    // The game switches logging off when its scene is created; these tests read what it would say.
    SetLoggingEnabled(true);
  }

  void Run(float seconds) {
    const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
    for (int i = 0; i < frames; ++i) scene.Step(kFrame);
  }
  // Steps until `done` holds or `seconds` have passed; says whether it held.
  template <class Done>
  bool RunUntil(float seconds, Done done) {
    const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
    for (int i = 0; i < frames && !done(); ++i) scene.Step(kFrame);
    return done();
  }
  template <class T>
  T* Get(std::string_view path) const {
    SceneObject* object = scene.Find(path);
    return object ? object->GetComponent<T>() : nullptr;
  }
  // A missing object ends the test with its path.
  SceneObject& Object(std::string_view path) const {
    SceneObject* object = scene.Find(path);
    if (!object) throw std::runtime_error("shop.json: expected an object at " + std::string(path));
    return *object;
  }
  SceneNode& Player() const { return Object("Player").Node(); }
  // On the floor where the object at `path` stands.
  void PlacePlayerAt(std::string_view path) const {
    Vec3 spot = Object(path).Node().Position();
    spot.y = 0.0f;
    Player().SetPosition(spot);
  }

  CapturedLog log;
  RecordedServices recorded;
  Scene scene{1, &recorded.services};
  bool loaded = false;
};

}  // namespace larkspin::test
