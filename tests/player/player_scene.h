#pragma once
// A small shop for the player tests: the stick, the player with its mover, pose, movement and
// stack (and the stack's marker), and the sound and vibration managers, on recorded services with
// sound and vibration switched on.

#include <gtest/gtest.h>

#include "progress/preference_keys.h"
#include "feedback/recorded_services.h"
#include "feedback/sound_manager.h"
#include "feedback/vibration_manager.h"
#include "items/item_stack_holder.h"
#include "items/tags.h"
#include "platform/services/audio_source.h"
#include "platform/sequences/character_animator.h"
#include "platform/triggers/character_mover.h"
#include "platform/ui/on_screen_joystick.h"
#include "platform/core/scene.h"
#include "platform/triggers/trigger_volume.h"
#include "player/player_activities.h"
#include "player/player_animator.h"
#include "player/player_movement.h"
#include "ui/indicator_ui.h"

namespace larkspin::test {

inline constexpr std::int32_t kMoveState = CharacterAnimator::ParameterHandle("moveState");
inline constexpr std::int32_t kGrabHold = CharacterAnimator::ParameterHandle("GrabHold");

struct PlayerShop {
  RecordedServices recorded;
  Scene scene{1, &recorded.services};
  OnScreenJoystick* stick = nullptr;
  CharacterMover* mover = nullptr;
  CharacterAnimator* pose = nullptr;
  PlayerAnimator* animator = nullptr;
  PlayerMovement* movement = nullptr;
  PlayerActivities* activities = nullptr;
  ItemStackHolder* back = nullptr;
  IndicatorUI* marker = nullptr;

  // The player stands at `start` with room for `room` items on its back.
  explicit PlayerShop(std::int32_t room = 10, Vec3 start = Vec3(0.0f)) {
    preference_keys::Write(recorded.preferences, preference_keys::Sound, 1);
    preference_keys::Write(recorded.preferences, preference_keys::Vibration, 1);
    Scene::BuildScope build(scene);
    SceneObject& managers = scene.CreateObject("Managers");
    managers.AddComponent<AudioSource>();
    managers.AddComponent<SoundManager>().popUp = {"pop", 0.05f};
    managers.AddComponent<VibrationManager>();
    stick = &scene.CreateObject("Joystick").AddComponent<OnScreenJoystick>();

    SceneObject& player = scene.CreateObject("Player");
    player.SetTag(tags::Player);
    player.Node().SetLocalPosition(start);
    player.AddComponent<TriggerVolume>();
    mover = &player.AddComponent<CharacterMover>();
    pose = &player.AddComponent<CharacterAnimator>();
    pose->floatParameters = {"moveState"};
    pose->boolParameters = {"GrabHold"};
    animator = &player.AddComponent<PlayerAnimator>();
    animator->isPlayer = true;
    animator->playerAnim = pose;
    movement = &player.AddComponent<PlayerMovement>();
    movement->shouldMove = true;
    movement->joystick = stick;
    movement->moveSpeed = 5.0f;
    movement->rotateSpeed = 1000.0f;  // snaps to the heading unless a test says otherwise
    activities = &player.AddComponent<PlayerActivities>();

    SceneObject& pile = scene.CreateObject("Back", &player);
    pile.Node().SetLocalPosition({0, 1, -0.5f});
    back = &pile.AddComponent<ItemStackHolder>();
    back->maxStackSize = room;
    SceneObject& markerObject = scene.CreateObject("Marker", &player);
    marker = &markerObject.AddComponent<IndicatorUI>();
    back->indicatorUI = &markerObject;
  }

  SceneNode& PlayerNode() const { return movement->Node(); }
  void Frames(int count, float frameTime) {
    for (int i = 0; i < count; ++i) scene.Step(frameTime);
  }
};

}  // namespace larkspin::test
