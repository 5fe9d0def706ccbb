// The window's input in the real shop: a drag held while a tutorial step ends must not carry the
// character on through the camera's glide, when nobody can steer it.

#include <gtest/gtest.h>

#include "app/desktop/input/desktop_input.h"
#include "app/desktop/screen_layout.h"
#include "platform/ui/on_screen_joystick.h"
#include "platform/ui/panel_group.h"
#include "scenes/shop_fixture.h"
#include "tutorial/game_tutorial_script.h"
#include "ui/ui_manager.h"

namespace larkspin {
namespace {

constexpr PixelSize kWindow{540, 960};

SDL_Event Mouse(Uint32 type, Vec2 point) {
  SDL_Event event{};
  event.type = type;
  const int x = static_cast<int>(point.x);
  const int y = kWindow.height - static_cast<int>(point.y);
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

class DesktopInputShopTest : public test::ShopFixture {
 protected:
  void Send(const SDL_Event& event) { input.Handle(event, scene, kWindow, kWindow); }
  // One frame as the window plays it: fitted, input read, then the scene's step.
  void Frame() {
    FitScreen(scene, kWindow);
    input.BeforeStep(scene);
    scene.Step(test::kFrame);
  }
  bool ControlsOn() const { return PanelGroup::TakesInput(Object("HUD/GamePlay/Joystick")); }
  Vec3 Feet() const { return Player().Position(); }

  DesktopInput input;
};

TEST_F(DesktopInputShopTest, ADragHeldWhenAStepEndsStopsThePlayerForTheWholeGlide) {
  ASSERT_TRUE(loaded);
  Frame();
  UIManager::instance->PlayBtn();
  // The first step's own glide, then the controls come on.
  for (int i = 0; i < 60 * 30 && !ControlsOn(); ++i) Frame();
  ASSERT_TRUE(ControlsOn());

  // A drag to the right, held: the player walks.
  Send(Mouse(SDL_MOUSEBUTTONDOWN, {270.0f, 400.0f}));
  Send(Mouse(SDL_MOUSEMOTION, {370.0f, 400.0f}));
  const Vec3 before = Feet();
  for (int i = 0; i < 30; ++i) Frame();
  ASSERT_GT(glm::distance(before, Feet()), 0.5f) << "the held drag steers";

  // Still holding it, the player reaches the pile: the step ends and the next one glides.
  PlacePlayerAt("StonePickUp");
  const std::int32_t step = GameTutorialScript::Instance->curTutorialIndex;
  for (int i = 0; i < 120 && ControlsOn(); ++i) Frame();
  ASSERT_FALSE(ControlsOn()) << "a glide hides the controls";
  ASSERT_GT(GameTutorialScript::Instance->curTutorialIndex, step);

  const OnScreenJoystick& stick = *Get<OnScreenJoystick>("HUD/GamePlay/Joystick");
  const Vec3 atGlide = Feet();
  int glideFrames = 0;
  for (; glideFrames < 60 * 30 && !ControlsOn(); ++glideFrames) {
    Frame();
    ASSERT_EQ(stick.Direction(), Vec2(0.0f)) << "frame " << glideFrames << " of the glide";
  }
  ASSERT_GT(glideFrames, 30) << "the glide lasts";
  // Whatever was left of the walk's momentum, the player stands where the glide began.
  EXPECT_LT(glm::distance(atGlide, Feet()), 0.3f);

  // The drag was ended by the glide: the controls come back without a push.
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(stick.Direction(), Vec2(0.0f));
  EXPECT_LT(glm::distance(atGlide, Feet()), 0.3f);
}

}  // namespace
}  // namespace larkspin
