/*
 * Checks that creating the controller switches logging off and publishes the controller, and that
 * it makes new diamonds from a template.
 */
#include "items/game_controller.h"

#include <gtest/gtest.h>

#include "catalog/game_components.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace larkspin {
namespace {

class GameControllerTest : public testing::Test {
 protected:
  // Logging is a global switch that the controller turns off, so it is set on before each test and
  // restored after it.
  void SetUp() override {
    RegisterGameComponents();
    SetLoggingEnabled(true);
  }
  void TearDown() override { SetLoggingEnabled(true); }

  Scene scene_;
};

TEST_F(GameControllerTest, SwitchesLoggingOffWhenCreated) {
  SceneObject& object = scene_.CreateObject("GameController");
  // Switched off before the component is added, which puts off its creation until the object is
  // activated.
  object.SetActive(false);
  auto& controller = object.AddComponent<GameController>();
  EXPECT_TRUE(IsLoggingEnabled());  // not created while its object is off
  object.SetActive(true);
  EXPECT_FALSE(IsLoggingEnabled());
  EXPECT_EQ(GameController::Instane, &controller);
}

TEST_F(GameControllerTest, MakesAFreshDiamondEachTime) {
  SceneObject& diamond = scene_.CreateObject("Diamond");
  diamond.SetTag("Diamond");
  auto& controller = scene_.CreateObject("GameController").AddComponent<GameController>();
  // Without a template the result is null.
  EXPECT_EQ(controller.GetNewDiamond(), nullptr);
  controller.diamondTemplate = &diamond;
  SceneObject* first = controller.GetNewDiamond();
  SceneObject* second = controller.GetNewDiamond();
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first, &diamond);
  EXPECT_NE(first, second);
  // The copy carries over the template's tag.
  EXPECT_EQ(first->Tag(), "Diamond");
}

}  // namespace
}  // namespace larkspin
