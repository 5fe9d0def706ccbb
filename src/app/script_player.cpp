/*
 * Plays a timed command list into the current scene, one PlayUntil call per frame. The cursor
 * next_ marks the command in hand: Play starts it, and a walk is then carried on by SteerWalk
 * frame after frame, with the cursor held on it until the steerer stops walking. A problem comes
 * back as text, which PlayUntil prefixes with the script's file and line.
 */
#include "app/script_player.h"

#include <fmt/format.h>

#include "app/autoplay/player_rig.h"
#include "platform/ui/button.h"
#include "platform/services/key_input.h"
#include "platform/ui/on_screen_joystick.h"
#include "platform/core/scene.h"

namespace larkspin {

namespace {

// A time that the frame clock reaches only after rounding counts as reached.
constexpr double kTimeTolerance = 1e-9;

OnScreenJoystick* FindJoystick(Scene& scene) {
  for (SceneNode* top : scene.RootNode().Children()) {
    if (auto* joystick = top->Object().GetComponentInChildren<OnScreenJoystick>()) return joystick;
  }
  return nullptr;
}

}  // namespace

std::optional<std::string> ScriptPlayer::PlayUntil(double time, Scene& scene) {
  // Commands run in list order, and the first one not yet due stops the loop. If a walk due at 1.0
  // ends at 4.0, a tap due at 2.0 plays in the frame at 4.0.
  for (; next_ < script_.commands.size(); ++next_) {
    const ScriptCommand& command = script_.commands[next_];
    // While a walk is under way next_ still points at it, so it is steered on and not started
    // again.
    if (steerer_.State() != WalkState::Walking) {
      if (command.time > time + kTimeTolerance) break;
      if (std::optional<std::string> problem = Play(command, scene)) {
        return fmt::format("{}:{}: {}", script_.file, command.line, *problem);
      }
      // Anything but a walk is finished here; a walk just started goes on to its first steering in
      // this same frame.
      if (steerer_.State() != WalkState::Walking) continue;
    }
    if (std::optional<std::string> problem = SteerWalk(command, scene)) {
      return fmt::format("{}:{}: {}", script_.file, command.line, *problem);
    }
    // Leaving by break skips the increment, which keeps the walk as the current command for the
    // next frame.
    if (steerer_.State() == WalkState::Walking) break;
  }
  return std::nullopt;
}

std::optional<std::string> ScriptPlayer::SteerWalk(const ScriptCommand& command, Scene& scene) {
  // The stored pointer is only compared, never followed, so it may outlast its scene.
  if (&scene != walkScene_) {
    return fmt::format("walk: the scene changed before the player reached '{}'", command.path);
  }
  const std::optional<PlayerRig> rig = FindPlayerRig(scene);
  if (!rig) {
    return "walk: expected a player (PlayerMovement with a CharacterMover and a joystick), "
           "found none";
  }
  if (steerer_.Update(scene, *rig) != WalkState::NoWay) return std::nullopt;
  const Vec2 from = rig->FloorPosition();
  return fmt::format("walk: found no way to '{}' from where the player stands ({:.2f}, {:.2f})",
                     command.path, from.x, from.y);
}

std::optional<std::string> ScriptPlayer::Play(const ScriptCommand& command, Scene& scene) {
  switch (command.action) {
    case ScriptAction::Stick:
    case ScriptAction::Release: {
      OnScreenJoystick* joystick = FindJoystick(scene);
      if (!joystick) return "expected an active OnScreenJoystick in the scene, found none";
      if (command.action == ScriptAction::Stick) {
        joystick->SetInput(command.x, command.y);
      } else {
        joystick->Release();
      }
      return std::nullopt;
    }
    case ScriptAction::Key:
      scene.GetServices().keys->Press(command.key);
      return std::nullopt;
    case ScriptAction::Tap: {
      SceneObject* object = scene.Find(command.path);
      if (!object) return fmt::format("tap: expected an object at '{}', found none", command.path);
      Button* button = object->GetComponent<Button>();
      if (!button) return fmt::format("tap: expected a Button on '{}', found none", command.path);
      // A button that does not take the click is the game's answer, not a mistake.
      button->Click();
      return std::nullopt;
    }
    case ScriptAction::Walk: {
      SceneObject* object = scene.Find(command.path);
      if (!object) return fmt::format("walk: expected an object at '{}', found none", command.path);
      steerer_.Start(*object);
      // Must be set with Start, because SteerWalk compares it later in the same PlayUntil call.
      walkScene_ = &scene;
      return std::nullopt;
    }
    case ScriptAction::Wait:
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace larkspin
