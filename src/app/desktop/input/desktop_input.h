#pragma once
// Turns the window's events into what a player on a phone does, presses on buttons and drags of
// the floating stick, and adds the desktop's own ways in: WASD and the arrows, a gamepad's left
// stick, the shortcut keys G, U, P, O and R, and Escape for the settings panel.
//
// One pointer at a time steers or presses: the mouse or the first finger down. A button fires
// when the press that went down on it comes up on it again. While the stick is held its UI node
// follows the press, so the HUD draws the stick where the finger is.

#include <SDL.h>

#include "app/desktop/game_window.h"
#include "app/desktop/input/pointer_stick.h"
#include "platform/core/math.h"

namespace larkspin {

class Button;
class OnScreenJoystick;
class Scene;

class DesktopInput {
 public:
  DesktopInput() = default;
  ~DesktopInput();
  DesktopInput(const DesktopInput&) = delete;
  DesktopInput& operator=(const DesktopInput&) = delete;

  // `window` and `drawable` convert the event's positions into the UI's pixels.
  void Handle(const SDL_Event& event, Scene& scene, PixelSize window, PixelSize drawable);
  // Before each step: the push of whichever way is steering goes to the scene's stick.
  void BeforeStep(Scene& scene);
  // Lets go of what is held, for when the releases will never come (the window lost focus).
  void ReleaseAll();

 private:
  // Which pointer holds the press: the mouse, or a finger by its id.
  struct Pointer {
    bool down = false;
    bool finger = false;
    SDL_FingerID fingerId = 0;
  };

  void Forget(Scene& scene);
  void PointerDown(Scene& scene, Vec2 point);
  void PointerMoved(Vec2 point);
  void PointerUp(Vec2 point);
  void KeyDown(const SDL_KeyboardEvent& key, Scene& scene);
  // The scene's stick when it can be steered now: live, and its panels take input.
  OnScreenJoystick* SteerableStick(Scene& scene);
  void PutStickHome();

  const Scene* scene_ = nullptr;
  OnScreenJoystick* joystick_ = nullptr;
  Pointer pointer_;
  Button* pressedButton_ = nullptr;
  PointerStick stick_;
  // Where the stick's UI node was laid out before a drag moved it.
  Vec2 stickHome_{0.0f};
  SDL_GameController* gamepad_ = nullptr;
};

}  // namespace larkspin
