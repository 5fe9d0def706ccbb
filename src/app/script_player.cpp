#include "app/script_player.h"

#include <fmt/format.h>

#include "platform/button.h"
#include "platform/key_input.h"
#include "platform/on_screen_joystick.h"
#include "platform/scene.h"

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

std::optional<std::string> ScriptPlayer::Unplayable() const {
  for (const ScriptCommand& command : script_.commands) {
    if (command.action == ScriptAction::Walk) {
      return fmt::format("{}:{}: walk is not available yet; steer with stick and release",
                         script_.file, command.line);
    }
  }
  return std::nullopt;
}

std::optional<std::string> ScriptPlayer::PlayUntil(double time, Scene& scene) {
  for (; next_ < script_.commands.size(); ++next_) {
    const ScriptCommand& command = script_.commands[next_];
    if (command.time > time + kTimeTolerance) break;
    if (std::optional<std::string> problem = Play(command, scene)) {
      return fmt::format("{}:{}: {}", script_.file, command.line, *problem);
    }
  }
  return std::nullopt;
}

std::optional<std::string> ScriptPlayer::Play(const ScriptCommand& command, Scene& scene) const {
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
    case ScriptAction::Walk:  // refused before the run by Unplayable
    case ScriptAction::Wait:
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace larkspin
