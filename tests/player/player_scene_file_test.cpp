// The player's components as a scene file names them.
#include <gtest/gtest.h>

#include "catalog/game_components.h"
#include "feedback/sound_manager.h"
#include "platform/triggers/character_mover.h"
#include "platform/scene_files/scene_loader.h"
#include "platform/triggers/solid_box.h"
#include "player/camera_follow.h"
#include "player/container_trigger.h"
#include "player/fill_stack.h"
#include "player_scene.h"

namespace larkspin {
namespace {

// Most values are picked to differ from those the player fixture sets, such as moveSpeed 6 against
// 5. References come in three forms: an object's name, a path such as "Player/Back" for a child,
// and "@Stone" for a prefab. PlayerActivities names the Back child before the text has described
// it, so references cannot be resolved in plain reading order.
constexpr const char* kShop = R"({
  "prefabs": [{ "name": "Stone", "tag": "Stone" }],
  "objects": [
    { "name": "Managers", "components": [
      { "type": "AudioSource" },
      { "type": "SoundManager", "popUp": { "name": "pop", "seconds": 0.2 } },
      { "type": "VibrationManager" } ] },
    { "name": "Joystick", "components": [{ "type": "OnScreenJoystick" }] },
    { "name": "Player", "tag": "Player", "components": [
      { "type": "TriggerVolume" },
      { "type": "CharacterMover", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0] },
      { "type": "CharacterAnimator", "floatParameters": ["moveState"], "boolParameters": ["GrabHold"] },
      { "type": "PlayerAnimator", "isPlayer": true, "playerAnim": "Player" },
      { "type": "PlayerMovement", "shouldMove": true, "moveSpeed": 6, "rotateSpeed": 12,
        "joystick": "Joystick", "gravity": 3, "DifferentCam": true },
      { "type": "PlayerActivities", "itemStackHold": "Player/Back" } ],
      "children": [{ "name": "Back", "components": [{ "type": "ItemStackHolder", "maxStackSize": 8 }] }] },
    { "name": "Camera", "components": [{ "type": "CameraFollow", "player": "Player", "offSet": [0, 8, -6] }] },
    { "name": "Wall", "components": [{ "type": "SolidBox", "size": [4, 2, 1], "center": [0, 1, 0] }] },
    { "name": "Pile", "components": [{ "type": "FillStack", "delay": 2, "objToFill": "@Stone", "limit": 4 }] },
    { "name": "PickUp", "components": [
      { "type": "TriggerVolume" },
      { "type": "ContainerTrigger", "itemStackHold": "Player/Back", "waitInItem": 0.5 } ] }
  ]
})";

TEST(PlayerSceneFileTest, LoadsEveryPlayerComponentWithItsDesignerFields) {
  // Has to come before the load, which looks components up by the type names in the text.
  RegisterGameComponents();
  test::RecordedServices recorded;
  Scene scene(1, &recorded.services);
  const SceneLoadResult result = LoadSceneText(scene, kShop, "player.json", ".");
  // Stops the test on a failed load, because the lines below follow the results of Find without
  // checking for null.
  ASSERT_TRUE(result.ok) << result.error;

  SceneObject& player = *scene.Find("Player");
  const auto& movement = *player.GetComponent<PlayerMovement>();
  // No Step has run yet, so the instance is published by the load itself.
  EXPECT_EQ(PlayerMovement::Instance, &movement);
  EXPECT_TRUE(movement.shouldMove);
  EXPECT_EQ(movement.moveSpeed, 6.0f);
  EXPECT_EQ(movement.rotateSpeed, 12.0f);
  EXPECT_EQ(movement.gravity, 3.0f);
  EXPECT_TRUE(movement.DifferentCam);
  EXPECT_EQ(movement.joystick, scene.Find("Joystick")->GetComponent<OnScreenJoystick>());
  EXPECT_EQ(player.GetComponent<CharacterMover>()->radius, 0.4f);
  // The text names only the object "Player"; the loader picks the component on it that fits the
  // field's type.
  EXPECT_EQ(player.GetComponent<PlayerAnimator>()->playerAnim, player.GetComponent<CharacterAnimator>());
  EXPECT_EQ(player.GetComponent<PlayerActivities>()->itemStackHold,
            scene.Find("Player/Back")->GetComponent<ItemStackHolder>());
  EXPECT_EQ(scene.Find("Camera")->GetComponent<CameraFollow>()->offSet, Vec3(0, 8, -6));
  EXPECT_EQ(scene.Find("Wall")->GetComponent<SolidBox>()->size, Vec3(4, 2, 1));
  // The prefab reference is asserted before its name is read, since a null there would crash the
  // test instead of failing it.
  const auto& fill = *scene.Find("Pile")->GetComponent<FillStack>();
  EXPECT_EQ(fill.limit, 4);
  ASSERT_NE(fill.objToFill, nullptr);
  EXPECT_EQ(fill.objToFill->Name(), "Stone");
  EXPECT_EQ(scene.Find("PickUp")->GetComponent<ContainerTrigger>()->waitInItem, 0.5f);
  // Read through the static instance, which shows that the manager from the file is the one other
  // code reaches.
  EXPECT_EQ(SoundManager::instance->popUp.seconds, 0.2f);
}

}  // namespace
}  // namespace larkspin
