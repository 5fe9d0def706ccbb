#include "player/camera_follow.h"

#include <gtest/gtest.h>

#include "platform/core/scene.h"

namespace larkspin {
namespace {

constexpr float kFrame = 0.125f;

// Steps its object one unit along x in every frame's updates, as the player's walk does.
class Walker : public Component {
 public:
  void OnUpdate() override { Node().Translate({1, 0, 0}); }
};

TEST(CameraFollowTest, KeepsItsOffsetFromThePlayerInTheFrameThePlayerMoves) {
  Scene scene;
  CameraFollow* camera = nullptr;
  SceneObject* player = nullptr;
  {
    Scene::BuildScope build(scene);
    // Called before the player: a camera that followed during the updates would trail a frame.
    camera = &scene.CreateObject("Camera").AddComponent<CameraFollow>();
    camera->Node().SetLocalEulerAngles({30, 0, 0});
    player = &scene.CreateObject("Player");
    player->Node().SetLocalPosition({0, 0, 2});
    player->AddComponent<Walker>();
    camera->player = player;
  }
  EXPECT_EQ(camera->offSet, Vec3(0, 1, -5));
  for (float x = 1; x <= 3; ++x) {
    scene.Step(kFrame);
    EXPECT_EQ(camera->Node().Position(), Vec3(x, 1, -3));
  }
  EXPECT_LT(AngleBetween(camera->Node().Rotation(), EulerToQuat({30, 0, 0})), 0.1f);
}

}  // namespace
}  // namespace larkspin
