// The window's events as a phone player's touches: the floating stick where a press goes down,
// buttons that fire when the press comes up on them, the shortcut keys and Escape.

#include "app/desktop/input/desktop_input.h"

#include <gtest/gtest.h>

#include <utility>

#include "app/desktop/input/ui_fixture.h"
#include "platform/services/key_input.h"
#include "platform/ui/on_screen_joystick.h"
#include "platform/services/services.h"
#include "ui/ui_manager.h"

namespace larkspin {
namespace {

// The window shows the reference canvas 1:1, so drawable pixels are canvas units.
constexpr PixelSize kScreen{1080, 1920};

// A press, move or release of the mouse at a drawable point (origin bottom left).
SDL_Event Mouse(Uint32 type, Vec2 point) {
  // SDL counts y from the top, so a point at y 1000 on the 1920 high screen is sent as 920. Motion
  // and button events hold their position in different members of the union, so the type decides
  // which is filled.
  SDL_Event event{};
  event.type = type;
  const int x = static_cast<int>(point.x);
  const int y = kScreen.height - static_cast<int>(point.y);
  if (type == SDL_MOUSEMOTION) {
    event.motion.x = x;
    event.motion.y = y;
  } else {
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
  }
  return event;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, Vec2 point) {
  SDL_Event event{};
  event.type = type;
  // SDL gives touch positions as fractions from the top left: (300, 1150) becomes about (0.278,
  // 0.401). The id tells fingers apart.
  event.tfinger.fingerId = id;
  event.tfinger.x = point.x / static_cast<float>(kScreen.width);
  event.tfinger.y = 1.0f - point.y / static_cast<float>(kScreen.height);
  return event;
}

// The other fields stay zero, so the event is no auto-repeat and carries only the key code.
SDL_Event KeyDown(SDL_Keycode key) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = key;
  return event;
}

// A screen-wide gameplay panel with the stick and a settings button as its children, so a
// PanelGroup put on the panel governs both.
struct InputFixture : UiFixture {
  DesktopInput input;
  SceneObject* gameplay = nullptr;
  OnScreenJoystick* joystick = nullptr;
  // The settings button holds this counter's address, so the fixture must not move while in use.
  int clicks = 0;
  // The stick's node is 300 across at (540, 360): a full push is 150 pixels.
  static constexpr Vec2 kStickHome{540.0f, 360.0f};

  InputFixture() {
    gameplay = &Element("GamePlay", {0.0f, 0.0f}, {1080.0f, 1920.0f});
    // Offsets are from the screen's centre: (540, 960) plus (0, -600) gives kStickHome.
    SceneObject& stick = Element("Joystick", {0.0f, -600.0f}, {300.0f, 300.0f}, gameplay);
    {
      Scene::BuildScope build(scene);
      joystick = &stick.AddComponent<OnScreenJoystick>();
    }
    AddButton(Element("Settings", {440.0f, 860.0f}, {110.0f, 110.0f}, gameplay), &clicks);
  }

  void Send(const SDL_Event& event) { input.Handle(event, scene, kScreen, kScreen); }
  Vec2 StickPivot() const {
    const Vec3 pivot = joystick->Object().Node().Position();
    return {pivot.x, pivot.y};
  }
};

TEST(DesktopInputTest, APressOnTheOpenScreenFloatsTheStickThereAndTheDragSteers) {
  InputFixture f;
  f.Send(Mouse(SDL_MOUSEBUTTONDOWN, {300.0f, 1000.0f}));
  f.input.BeforeStep(f.scene);
  // A press alone moves the stick but gives no push, as the drag starts at zero.
  EXPECT_EQ(f.joystick->Direction(), Vec2(0.0f));
  EXPECT_EQ(f.StickPivot(), Vec2(300.0f, 1000.0f)) << "the HUD draws the stick where the press is";

  f.Send(Mouse(SDL_MOUSEMOTION, {450.0f, 1000.0f}));
  f.input.BeforeStep(f.scene);
  EXPECT_NEAR(f.joystick->Horizontal(), 1.0f, 1e-5f);
  // Measured from the press at y 1000, not from the last motion: 75 down of 150 is -0.5, and
  // nothing is left of the push to the right.
  f.Send(Mouse(SDL_MOUSEMOTION, {300.0f, 925.0f}));
  f.input.BeforeStep(f.scene);
  EXPECT_NEAR(f.joystick->Vertical(), -0.5f, 1e-5f) << "down the screen is back";

  f.Send(Mouse(SDL_MOUSEBUTTONUP, {300.0f, 925.0f}));
  f.input.BeforeStep(f.scene);
  EXPECT_EQ(f.joystick->Direction(), Vec2(0.0f));
  EXPECT_EQ(f.StickPivot(), InputFixture::kStickHome);
  EXPECT_EQ(f.clicks, 0);
}

TEST(DesktopInputTest, AButtonFiresWhenThePressComesUpOnItAndNotWhenItSlidesOff) {
  InputFixture f;
  const Vec2 button = UiFixture::Centre({440.0f, 860.0f});
  f.Send(Mouse(SDL_MOUSEBUTTONDOWN, button));
  // 100 to the side is off the button, which is 55 from centre to edge.
  f.Send(Mouse(SDL_MOUSEMOTION, button + Vec2(100.0f, 0.0f)));
  f.input.BeforeStep(f.scene);
  EXPECT_EQ(f.joystick->Direction(), Vec2(0.0f)) << "a press on a button does not steer";
  // Coming back on before the release still clicks: where the press comes up counts, not the way
  // it took.
  f.Send(Mouse(SDL_MOUSEBUTTONUP, button + Vec2(20.0f, 0.0f)));
  EXPECT_EQ(f.clicks, 1);

  f.Send(Mouse(SDL_MOUSEBUTTONDOWN, button));
  f.Send(Mouse(SDL_MOUSEBUTTONUP, button + Vec2(200.0f, 0.0f)));
  EXPECT_EQ(f.clicks, 1);
}

TEST(DesktopInputTest, WhileTheControlsAreSwitchedOffPressesDoNotSteer) {
  InputFixture f;
  // As during a camera glide: the gameplay panel lets touches through and ignores them.
  PanelGroup& controls = f.AddGroup(*f.gameplay);
  controls.blocksInput = false;
  controls.interactable = false;
  f.Send(Mouse(SDL_MOUSEBUTTONDOWN, {300.0f, 1000.0f}));
  f.Send(Mouse(SDL_MOUSEMOTION, {450.0f, 1000.0f}));
  f.input.BeforeStep(f.scene);
  EXPECT_EQ(f.joystick->Direction(), Vec2(0.0f));
  // The press isn't taken at all, so the stick does not even float to it.
  EXPECT_EQ(f.StickPivot(), InputFixture::kStickHome);
}

TEST(DesktopInputTest, TheControlsGoingOffMidDragEndTheDrag) {
  InputFixture f;
  f.Send(Mouse(SDL_MOUSEBUTTONDOWN, {300.0f, 1000.0f}));
  f.Send(Mouse(SDL_MOUSEMOTION, {450.0f, 1000.0f}));
  f.input.BeforeStep(f.scene);
  // No event follows; BeforeStep has to notice by itself that the controls went off.
  f.AddGroup(*f.gameplay).blocksInput = false;
  f.input.BeforeStep(f.scene);
  EXPECT_EQ(f.StickPivot(), InputFixture::kStickHome);
  // Back on, the old drag does not come back.
  f.gameplay->GetComponent<PanelGroup>()->blocksInput = true;
  // The mouse button is still down here, since no release was sent, and the stick must wait for a
  // new press.
  f.input.BeforeStep(f.scene);
  EXPECT_EQ(f.joystick->Direction(), Vec2(0.0f));
}

TEST(DesktopInputTest, TheFirstFingerSteersAndASecondOneIsIgnored) {
  InputFixture f;
  f.Send(Finger(SDL_FINGERDOWN, 7, {300.0f, 1000.0f}));
  // Finger 7 holds the stick until it lifts, so nothing from finger 8 may move its centre or its
  // push.
  f.Send(Finger(SDL_FINGERDOWN, 8, {800.0f, 500.0f}));
  f.Send(Finger(SDL_FINGERMOTION, 8, {800.0f, 800.0f}));
  f.Send(Finger(SDL_FINGERMOTION, 7, {300.0f, 1150.0f}));
  f.input.BeforeStep(f.scene);
  EXPECT_NEAR(f.joystick->Vertical(), 1.0f, 1e-4f);
  EXPECT_NEAR(f.joystick->Horizontal(), 0.0f, 1e-4f);
  f.Send(Finger(SDL_FINGERUP, 8, {800.0f, 800.0f}));
  f.input.BeforeStep(f.scene);
  EXPECT_NEAR(f.joystick->Vertical(), 1.0f, 1e-4f) << "the other finger's lift lets nothing go";
  f.Send(Finger(SDL_FINGERUP, 7, {300.0f, 1150.0f}));
  f.input.BeforeStep(f.scene);
  EXPECT_EQ(f.joystick->Direction(), Vec2(0.0f));
}

TEST(DesktopInputTest, LosingFocusLetsGoOfTheStick) {
  InputFixture f;
  f.Send(Mouse(SDL_MOUSEBUTTONDOWN, {300.0f, 1000.0f}));
  f.Send(Mouse(SDL_MOUSEMOTION, {450.0f, 1000.0f}));
  // No button-up event comes here; a window that has lost focus may not get one, so the drag must
  // end without it.
  f.input.ReleaseAll();
  f.input.BeforeStep(f.scene);
  EXPECT_EQ(f.joystick->Direction(), Vec2(0.0f));
  EXPECT_EQ(f.StickPivot(), InputFixture::kStickHome);
}

TEST(DesktopInputTest, ShortcutKeysReachTheGameAndEscapeOpensAndClosesTheSettings) {
  InputFixture f;
  SceneObject& settings = f.Element("SettingsPanel", {0.0f, 0.0f}, {800.0f, 1200.0f});
  settings.SetActive(false);
  {
    Scene::BuildScope build(f.scene);
    f.scene.CreateObject("UI").AddComponent<UIManager>().settingsPanel = &settings;
  }
  KeyInput& keys = *f.scene.GetServices().keys;
  // Only the first entry spells out std::pair; it fixes the list's type, so bare braces can
  // follow.
  for (const auto& [code, key] : {std::pair{SDLK_g, Key::G}, {SDLK_u, Key::U}, {SDLK_p, Key::P},
                                  {SDLK_o, Key::O}, {SDLK_r, Key::R}}) {
    f.Send(KeyDown(code));
    // No scene step runs in between, so the key must read as down as soon as Handle returns.
    EXPECT_TRUE(keys.GetKeyDown(key));
  }
  f.Send(KeyDown(SDLK_ESCAPE));
  EXPECT_TRUE(settings.ActiveSelf());
  f.Send(KeyDown(SDLK_ESCAPE));
  EXPECT_FALSE(settings.ActiveSelf());
}

}  // namespace
}  // namespace larkspin
