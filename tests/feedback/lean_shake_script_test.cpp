/*
 * Swings a prop between two set angles in a loop, on key presses and once on request, and checks
 * where it stands at chosen times. Tests call AddProp first, since it creates the prop that
 * AngleTo reads, then step the scene in 0.1 s frames up to an absolute scene time and compare the
 * prop's local rotation.
 */
#include <gtest/gtest.h>

#include "feedback/lean_shake_script.h"
#include "platform/services/key_input.h"
#include "platform/core/scene.h"

namespace larkspin {
namespace {

constexpr float kFrame = 0.1f;

class LeanShakeScriptTest : public ::testing::Test {
 protected:
  template <class Configure>
  LeanShakeScript& AddProp(Configure configure) {
    // The scope stays open until return, so the angles and the test's own settings are in place
    // before it closes.
    Scene::BuildScope build(scene);
    prop = &scene.CreateObject("Sign");
    auto& script = prop->AddComponent<LeanShakeScript>();
    script.startRotation = {0, 0, -10};
    script.targetRotation = {0, 0, 10};
    configure(script);
    return script;
  }
  // The small margin absorbs rounding in the summed frame times, which could otherwise add a
  // frame.
  void RunTo(float seconds) {
    while (scene.Time() + 1e-4f < seconds) scene.Step(kFrame);
  }
  void Press(Key key) { scene.GetServices().keys->Press(key); }
  float AngleTo(Vec3 euler) const { return AngleBetween(prop->Node().LocalRotation(), EulerToQuat(euler)); }

  Scene scene;
  SceneObject* prop = nullptr;
};

TEST_F(LeanShakeScriptTest, ALoopSwingsBetweenTheTwoDesignerAnglesNotFromWhereItStood) {
  AddProp([](LeanShakeScript& s) { s.isLoop = true; });
  RunTo(0.5f);
  EXPECT_LT(AngleTo({0, 0, 10}), 0.05f);
  RunTo(1.5f);
  EXPECT_LT(AngleTo({0, 0, -10}), 0.05f);
  RunTo(2.2f);  // on the way out again
  // A 0.5 s swing that set out at 2.0 s has covered 0.2 / 0.5 of the 20 degrees: -10 + 8 = -2.
  EXPECT_LT(AngleTo({0, 0, -2}), 0.05f);
}

TEST_F(LeanShakeScriptTest, AZeroWaitLoopSwingsOnceASecondWithDefaults) {
  AddProp([](LeanShakeScript& s) {
    s.isLoop = true;
    s.zeroMoveTime = true;
  });
  RunTo(0.5f);
  EXPECT_LT(AngleTo({0, 0, 10}), 0.05f);
  RunTo(1.0f);
  EXPECT_LT(AngleTo({0, 0, -10}), 0.05f);
  RunTo(1.5f);
  EXPECT_LT(AngleTo({0, 0, 10}), 0.05f);
}

TEST_F(LeanShakeScriptTest, KeyPSwingsOutAndKeyOSwingsBack) {
  AddProp([](LeanShakeScript&) {});
  RunTo(1.0f);
  EXPECT_EQ(prop->Node().LocalRotation(), IdentityQuat());  // no loop, no key: still
  Press(Key::P);
  // One frame to take up the key, then 0.5 s for the swing itself.
  RunTo(1.1f);
  RunTo(1.6f);
  EXPECT_LT(AngleTo({0, 0, 10}), 0.05f);
  Press(Key::O);
  RunTo(1.7f);
  RunTo(2.2f);
  EXPECT_LT(AngleTo({0, 0, -10}), 0.05f);
}

TEST_F(LeanShakeScriptTest, OneSwingOutAndBackOnRequest) {
  auto& script = AddProp([](LeanShakeScript&) {});
  script.StartSequence("EaseRotateInOut", script.EaseRotateInOut());
  RunTo(0.5f);
  EXPECT_LT(AngleTo({0, 0, 10}), 0.05f);
  RunTo(2.0f);
  EXPECT_LT(AngleTo({0, 0, -10}), 0.05f);
  EXPECT_FALSE(script.IsSequenceRunning("EaseRotateInOut"));
}

}  // namespace
}  // namespace larkspin
