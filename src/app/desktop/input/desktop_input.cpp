/*
 * Tracks one press at a time and settles, when it goes down, whether it belongs to a button, is
 * swallowed, or steers the floating stick. Handle sorts the events by pointer and hands positions
 * in drawable pixels to PointerDown, PointerMoved and PointerUp, which update stick_ and the
 * stick's UI node and click buttons. The push itself reaches the scene in BeforeStep, which reads
 * the held stick, the keys or the gamepad afresh each time. Both entry points pass through Forget,
 * so nothing held in one scene carries over into another.
 */
#include "app/desktop/input/desktop_input.h"

#include <optional>

#include "app/desktop/input/pointer_target.h"
#include "app/desktop/input/stick_axes.h"
#include "app/game_screens.h"
#include "platform/ui/button.h"
#include "platform/services/key_input.h"
#include "platform/ui/on_screen_joystick.h"
#include "platform/ui/panel_group.h"
#include "platform/core/scene.h"
#include "platform/services/services.h"
#include "platform/ui/ui_node.h"

namespace larkspin {

namespace {

// Half a stick whose node has no size.
constexpr float kFallbackStickRadius = 60.0f;

// Depth first, each child before its own descendants, so the first stick in child order wins; the
// object of `node` itself is not checked.
OnScreenJoystick* FindStick(const SceneNode& node) {
  for (const SceneNode* child : node.Children()) {
    if (auto* stick = child->Object().GetComponent<OnScreenJoystick>()) return stick;
    if (OnScreenJoystick* found = FindStick(*child)) return found;
  }
  return nullptr;
}

// In a 800x600 window with a 1600x1200 drawable, the mouse at (100, 50) becomes (200, 1100).
Vec2 MousePoint(int x, int y, PixelSize window, PixelSize drawable) {
  return WindowToDrawable({static_cast<float>(x), static_cast<float>(y)},
                          {static_cast<float>(window.width), static_cast<float>(window.height)},
                          {static_cast<float>(drawable.width), static_cast<float>(drawable.height)});
}

// Fingers come as fractions of the window.
Vec2 FingerPoint(float x, float y, PixelSize drawable) {
  // Finger y grows downward, hence the flip: 0.25 on a drawable 1000 pixels high gives 750.
  return {x * static_cast<float>(drawable.width), (1.0f - y) * static_cast<float>(drawable.height)};
}

// Matches keycodes, the letters of the current layout, whereas steering goes by scancodes, the
// places of the keys.
std::optional<Key> ShortcutKey(SDL_Keycode code) {
  switch (code) {
    case SDLK_g: return Key::G;
    case SDLK_u: return Key::U;
    case SDLK_p: return Key::P;
    case SDLK_o: return Key::O;
    case SDLK_r: return Key::R;
    default: return std::nullopt;
  }
}

SteeringKeys HeldSteeringKeys() {
  // The array belongs to SDL and must not be freed.
  const Uint8* down = SDL_GetKeyboardState(nullptr);
  return {down[SDL_SCANCODE_A] || down[SDL_SCANCODE_LEFT], down[SDL_SCANCODE_D] || down[SDL_SCANCODE_RIGHT],
          down[SDL_SCANCODE_W] || down[SDL_SCANCODE_UP], down[SDL_SCANCODE_S] || down[SDL_SCANCODE_DOWN]};
}

}  // namespace

DesktopInput::~DesktopInput() {
  if (gamepad_) SDL_GameControllerClose(gamepad_);
}

void DesktopInput::Forget(Scene& scene) {
  // The stick is searched for once per scene, not on every event.
  if (scene_ == &scene) return;
  // The old scene's button and stick are gone with it.
  scene_ = &scene;
  joystick_ = FindStick(scene.RootNode());
  pointer_ = {};
  pressedButton_ = nullptr;
  // Only released, not put home: joystick_ is already the new scene's stick, and stickHome_ was
  // measured on the old one.
  stick_.Release();
}

void DesktopInput::Handle(const SDL_Event& event, Scene& scene, PixelSize window, PixelSize drawable) {
  Forget(scene);
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      // SDL also reports touches as mouse events under this id; taking them would handle the same
      // finger twice, here and under SDL_FINGERDOWN.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      if (pointer_.down) break;
      pointer_ = {true, false, 0};
      PointerDown(scene, MousePoint(event.button.x, event.button.y, window, drawable));
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID || !pointer_.down || pointer_.finger) break;
      PointerMoved(MousePoint(event.motion.x, event.motion.y, window, drawable));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      if (!pointer_.down || pointer_.finger) break;
      PointerUp(MousePoint(event.button.x, event.button.y, window, drawable));
      break;
    case SDL_FINGERDOWN:
      // A second finger, or a finger while the mouse is down, is ignored until the first press
      // ends.
      if (pointer_.down) break;
      pointer_ = {true, true, event.tfinger.fingerId};
      PointerDown(scene, FingerPoint(event.tfinger.x, event.tfinger.y, drawable));
      break;
    case SDL_FINGERMOTION:
      if (!pointer_.down || !pointer_.finger || pointer_.fingerId != event.tfinger.fingerId) break;
      PointerMoved(FingerPoint(event.tfinger.x, event.tfinger.y, drawable));
      break;
    case SDL_FINGERUP:
      if (!pointer_.down || !pointer_.finger || pointer_.fingerId != event.tfinger.fingerId) break;
      PointerUp(FingerPoint(event.tfinger.x, event.tfinger.y, drawable));
      break;
    case SDL_KEYDOWN:
      KeyDown(event.key, scene);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      // The first gamepad opened stays in use; ones added later are not opened while it is
      // connected.
      if (!gamepad_) gamepad_ = SDL_GameControllerOpen(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      // On removal `which` is an instance id, while on adding it is a device index, so the open
      // gamepad has to be asked for its id.
      if (gamepad_ && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gamepad_)) == event.cdevice.which) {
        SDL_GameControllerClose(gamepad_);
        gamepad_ = nullptr;
      }
      break;
    default:
      break;
  }
}

void DesktopInput::PointerDown(Scene& scene, Vec2 point) {
  const PointerTarget target = FindPointerTarget(scene, point);
  if (target.caught) {
    // Null when an image caught the press: the press then neither clicks nor steers, but still
    // holds pointer_ until it is let go.
    pressedButton_ = target.button;
    return;
  }
  OnScreenJoystick* stick = SteerableStick(scene);
  if (!stick) return;
  auto* node = stick->Object().GetComponent<UiNode>();
  const UiRect rect = node ? node->ScreenRect() : UiRect{};
  stick_.Press(point, rect.width > 0.0f ? rect.width * 0.5f : kFallbackStickRadius);
  if (!node) return;
  // Saved before the node moves, since PutStickHome restores this position.
  stickHome_ = node->AnchoredPosition();
  // Without a size there is no scale to divide by; the stick still steers, but its node stays put.
  if (node->Size().x <= 0.0f) return;
  // Move the stick's node so that its pivot sits under the press.
  const float pixelsPerUnit = rect.width / node->Size().x;
  const Vec3 pivot = node->Node().Position();
  // The offset is in pixels and the anchored position in UI units: with a rect 300 pixels wide for
  // a size of 150, a press 40 pixels right of the pivot moves the node by 20 units.
  node->SetAnchoredPosition(stickHome_ + (point - Vec2(pivot.x, pivot.y)) / pixelsPerUnit);
}

void DesktopInput::PointerMoved(Vec2 point) { stick_.Drag(point); }

void DesktopInput::PointerUp(Vec2 point) {
  pointer_ = {};
  if (pressedButton_) {
    Button* button = pressedButton_;
    // Cleared before Click, so that whatever the click sets off finds no press still held.
    pressedButton_ = nullptr;
    const auto* node = button->Object().GetComponent<UiNode>();
    if (node && node->Contains(point)) button->Click();
  }
  if (stick_.Held()) PutStickHome();
}

void DesktopInput::PutStickHome() {
  // Callers check Held first, because stickHome_ only means something once a press has steered the
  // stick.
  stick_.Release();
  if (!joystick_) return;
  if (auto* node = joystick_->Object().GetComponent<UiNode>()) node->SetAnchoredPosition(stickHome_);
}

// Unlike PointerUp, this drops the pressed button without clicking it.
void DesktopInput::ReleaseAll() {
  pointer_ = {};
  pressedButton_ = nullptr;
  if (stick_.Held()) PutStickHome();
}

void DesktopInput::KeyDown(const SDL_KeyboardEvent& key, Scene& scene) {
  // Holding a key repeats its event; without this, a held Escape would toggle the settings panel
  // over and over.
  if (key.repeat != 0) return;
  if (key.keysym.sym == SDLK_ESCAPE) {
    ToggleGameSettings(scene);
    return;
  }
  if (const std::optional<Key> shortcut = ShortcutKey(key.keysym.sym)) {
    scene.GetServices().keys->Press(*shortcut);
  }
}

OnScreenJoystick* DesktopInput::SteerableStick(Scene& scene) {
  // BeforeStep may be the first call to see a new scene, so joystick_ is refreshed before it is
  // used.
  Forget(scene);
  if (!joystick_ || !joystick_->IsLive() || !PanelGroup::TakesInput(joystick_->Object())) {
    return nullptr;
  }
  return joystick_;
}

void DesktopInput::BeforeStep(Scene& scene) {
  OnScreenJoystick* stick = SteerableStick(scene);
  if (!stick) {
    // Controls switched off mid-drag: the drag ends here, as a lifted finger would, and the
    // character stops instead of walking on with the last push through the camera's glide.
    if (stick_.Held()) PutStickHome();
    if (joystick_) joystick_->Release();
    return;
  }
  const SteeringKeys keys = HeldSteeringKeys();
  Vec2 push{0.0f};
  // The first way in use wins and pushes are not added up: a held stick, even one not yet dragged,
  // overrides the keys, and the keys override the gamepad.
  if (stick_.Held()) {
    push = stick_.Axes();
  } else if (keys.Any()) {
    push = KeyAxes(keys);
  } else if (gamepad_) {
    push = GamepadAxes(SDL_GameControllerGetAxis(gamepad_, SDL_CONTROLLER_AXIS_LEFTX),
                       SDL_GameControllerGetAxis(gamepad_, SDL_CONTROLLER_AXIS_LEFTY));
  }
  // Also sent when nothing steers, so that a zero push replaces the last one.
  stick->SetInput(push.x, push.y);
}

}  // namespace larkspin
