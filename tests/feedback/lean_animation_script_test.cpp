/*
 * Checks the move, rotate and scale strokes of LeanAnimationScript against the scene clock.
 * AddProp builds a prop with its settings in place, RunTo steps to a moment, and the test compares
 * the transform with the value worked out for it. A loop runs a stroke out, a hold, a stroke back
 * and another hold, with half a second for each by default. The clock is never reset, so tests
 * that add several props measure from a saved start time.
 */
#include <gtest/gtest.h>

#include "feedback/lean_animation_script.h"
#include "platform/ui/anchored_panel.h"
#include "platform/sequences/easing.h"
#include "platform/core/scene.h"

namespace larkspin {
namespace {

// The moments checked are multiples of this step, so each one falls on a frame.
constexpr float kFrame = 0.1f;

class LeanAnimationScriptTest : public ::testing::Test {
 protected:
  // A prop at `home` whose script gets its designer values from `configure` before it is
  // created and enabled.
  template <class Configure>
  LeanAnimationScript& AddProp(Vec3 home, Configure configure) {
    Scene::BuildScope build(scene);
    // A later call points `prop` at the new object while the older one stays in the scene, so
    // tests that loop over cases deactivate each prop when done.
    prop = &scene.CreateObject("Prop");
    prop->Node().SetLocalPosition(home);
    auto& script = prop->AddComponent<LeanAnimationScript>();
    configure(script);
    return script;
  }
  // Steps until the game clock reads `seconds`.
  void RunTo(float seconds) {
    while (scene.Time() + 1e-4f < seconds) scene.Step(kFrame);
  }
  SceneNode& Node() const { return prop->Node(); }
  // Compares rotations and not Euler angles, since different angle triples can describe the same
  // rotation.
  float AngleTo(Vec3 euler) const { return AngleBetween(Node().LocalRotation(), EulerToQuat(euler)); }

  Scene scene;
  SceneObject* prop = nullptr;
};

void ExpectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// The names cross over: the move-in delay is 0.4 + waitOut 0.2 = 0.6, and the move-out delay is
// 0.4 + waitIn 0.7 = 1.1.
TEST_F(LeanAnimationScriptTest, TheDelayGettersPairEachStrokeWithTheOtherStrokesHold) {
  auto& script = AddProp({0, 0, 0}, [](LeanAnimationScript& s) {
    s.moveTime = 0.4f;
    s.waitOut = 0.2f;
    s.waitIn = 0.7f;
  });
  EXPECT_FLOAT_EQ(script.GetDelayEaseMoveIn(), 0.6f);
  EXPECT_FLOAT_EQ(script.GetDelayEaseMoveOut(), 1.1f);
}

TEST_F(LeanAnimationScriptTest, AMoveLoopWithDefaultsAndNoEasingGoesOutHoldsComesHomeAndGoesAgain) {
  AddProp({0, 0, 0}, [](LeanAnimationScript& s) {
    s.isLoop = true;
    s.targetPos = {2, 0, 0};
  });
  struct Moment {
    float time;
    float x;
  };
  // Unset easing is linear: 0.4 units per 0.1 s.
  const Moment timeline[] = {{0.2f, 0.8f}, {0.5f, 2.0f}, {1.0f, 2.0f}, {1.2f, 1.2f},
                             {1.5f, 0.0f}, {2.0f, 0.0f}, {2.2f, 0.8f}, {2.5f, 2.0f}};
  // Moments must be in ascending order, because RunTo can only move the clock forward. At 1.2 the
  // way back is 0.2 seconds old: 2 - 0.8 = 1.2.
  for (const Moment& moment : timeline) {
    RunTo(moment.time);
    SCOPED_TRACE(testing::Message() << "at " << moment.time << " s");
    ExpectNear(Node().LocalPosition(), {moment.x, 0, 0});
  }
}

TEST_F(LeanAnimationScriptTest, AScaleLoopIsNeverStarted) {
  AddProp({1, 2, 3}, [](LeanAnimationScript& s) {
    s.isLoop = true;
    s.leanAnim = LeanAnim::IsScale;
    s.targetPos = {4, 4, 4};
  });
  // Three seconds is longer than a full two-second cycle, so any stroke would have had time to
  // show.
  RunTo(3.0f);
  EXPECT_EQ(Node().LocalScale(), Vec3(1.0f));
  EXPECT_EQ(Node().LocalPosition(), Vec3(1, 2, 3));
  EXPECT_EQ(Node().LocalRotation(), IdentityQuat());
}

TEST_F(LeanAnimationScriptTest, ARotationLoopAtTheOriginTurnsBetweenTheTargetAndZeroAngles) {
  AddProp({0, 0, 0}, [](LeanAnimationScript& s) {
    s.isLoop = true;
    s.leanAnim = LeanAnim::IsRotate;
    s.targetPos = {0, 0, 40};
  });
  RunTo(0.5f);
  EXPECT_LT(AngleTo({0, 0, 40}), 0.05f);
  // The way back starts at 1.0, so at 1.3 it is 0.6 done and 40 * 0.4 = 16 is left.
  RunTo(1.3f);
  EXPECT_LT(AngleTo({0, 0, 16}), 0.05f);
  RunTo(1.5f);
  EXPECT_LT(AngleTo({0, 0, 0}), 0.05f);
  RunTo(2.5f);
  EXPECT_LT(AngleTo({0, 0, 40}), 0.05f);
}

// The script keeps one home value, the local position at creation, and uses it for rotation as
// well: position (0, 30, 0) becomes a turn of 30 about y. The position itself stays untouched.
TEST_F(LeanAnimationScriptTest, TheWayBackOfARotationIsTheCreationPositionReadAsAngles) {
  AddProp({0, 30, 0}, [](LeanAnimationScript& s) {
    s.isLoop = true;
    s.leanAnim = LeanAnim::IsRotate;
    s.targetPos = {0, 90, 0};
  });
  RunTo(1.5f);
  EXPECT_LT(AngleTo({0, 30, 0}), 0.05f);
  EXPECT_EQ(Node().LocalPosition(), Vec3(0, 30, 0));
}

TEST_F(LeanAnimationScriptTest, AZeroWaitRotationLoopCyclesInItsHoldsAlone) {
  AddProp({0, 0, 0}, [](LeanAnimationScript& s) {
    s.isLoop = true;
    s.leanAnim = LeanAnim::IsRotate;
    s.zeroMoveTime = true;
    s.targetPos = {0, 0, 50};
  });
  RunTo(0.5f);  // out lands as the hold ends and the way back starts
  EXPECT_LT(AngleTo({0, 0, 50}), 0.05f);
  RunTo(0.8f);
  EXPECT_LT(AngleTo({0, 0, 20}), 0.05f);
  RunTo(1.0f);
  EXPECT_LT(AngleTo({0, 0, 0}), 0.05f);
  RunTo(1.5f);
  EXPECT_LT(AngleTo({0, 0, 50}), 0.05f);
}

TEST_F(LeanAnimationScriptTest, AHoldShorterThanTheStrokeTurnsBackBeforeTheTargetAndTheNewerStrokeWins) {
  AddProp({0, 0, 0}, [](LeanAnimationScript& s) {
    s.isLoop = true;
    s.leanAnim = LeanAnim::IsRotate;
    s.zeroMoveTime = true;
    s.waitOut = 0.2f;
    s.targetPos = {0, 0, 50};
  });
  // The way back starts at 0.2 from 50 * 0.4 = 20. By 0.5 it is 0.6 done, which leaves 20 * 0.4 =
  // 8. The next stroke out starts at 0.7, after the 0.5 hold, and reaches 20 at 0.9.
  RunTo(0.5f);  // the stroke out lands on 50 but the way back, begun at 20, has the last word
  EXPECT_LT(AngleTo({0, 0, 8}), 0.05f);
  RunTo(0.7f);
  EXPECT_LT(AngleTo({0, 0, 0}), 0.05f);
  RunTo(0.9f);
  EXPECT_LT(AngleTo({0, 0, 20}), 0.05f);
}

TEST_F(LeanAnimationScriptTest, TheEaseOfStrokesBackFollowsTheStrokeOutUnlessUpdateEaseBackIsSet) {
  struct Case {
    bool updateEaseBack;
    EaseType backEaseType;
    float xBack;  // 0.3 s into the stroke back
  };
  // Every case is sampled at 0.6 of the stroke back. Linear gives 2 - 1.2 = 0.8, and QuadraticIn
  // uses 0.6 squared, 0.36, which gives 1.28.
  const Case cases[] = {
      {false, EaseType::Linear, 2.0f - 2.0f * Ease(EaseType::BackOut, 0.6f)},  // overshoots home
      {true, EaseType::Linear, 0.8f},
      {true, EaseType::QuadraticIn, 2.0f - 2.0f * 0.36f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "updateEaseBack " << c.updateEaseBack);
    auto& script = AddProp({0, 0, 0}, [&](LeanAnimationScript& s) {
      s.isLoop = true;
      s.targetPos = {2, 0, 0};
      s.easeType = EaseType::BackOut;
      s.updateEaseBack = c.updateEaseBack;
      s.backEaseType = c.backEaseType;
    });
    const float start = scene.Time();
    RunTo(start + 0.3f);  // the stroke out is back-out in every case
    EXPECT_NEAR(Node().LocalPosition().x, 2.0f * Ease(EaseType::BackOut, 0.6f), 1e-4f);
    // 0.5 out, 0.5 held and 0.3 into the way back.
    RunTo(start + 1.3f);
    EXPECT_NEAR(Node().LocalPosition().x, c.xBack, 1e-4f);
    // Without updateEaseBack the script overwrites its own backEaseType with easeType, so the
    // value set by the designer is lost.
    EXPECT_EQ(script.backEaseType, c.updateEaseBack ? c.backEaseType : EaseType::BackOut);
    // Ends this prop's loop before the next case adds its own.
    prop->SetActive(false);
  }
}

// The stroke must end at 1, the position at creation, and not at 5, where the prop stood when the
// stroke began.
TEST_F(LeanAnimationScriptTest, HomeIsWhereThePropStoodAtCreationEvenAfterItIsMovedByOtherMeans) {
  auto& script = AddProp({1, 0, 0}, [](LeanAnimationScript& s) { s.targetPos = {3, 0, 0}; });
  Node().SetLocalPosition({5, 0, 0});
  script.MoveToOrignalPos();
  RunTo(0.5f);
  EXPECT_EQ(Node().LocalPosition(), Vec3(1, 0, 0));
}

TEST_F(LeanAnimationScriptTest, ALoopEndsWithItsObjectAndStartsAgainFromTheStrokeOutOnEnabling) {
  AddProp({0, 0, 0}, [](LeanAnimationScript& s) {
    s.isLoop = true;
    s.targetPos = {2, 0, 0};
  });
  RunTo(1.2f);
  prop->SetActive(false);
  RunTo(2.2f);  // the tween under way still comes home; no new stroke is started
  EXPECT_EQ(Node().LocalPosition(), Vec3(0, 0, 0));
  prop->SetActive(true);
  RunTo(2.7f);
  EXPECT_EQ(Node().LocalPosition(), Vec3(2, 0, 0));
  // Had the old loop kept running, it would have started out again at 2.0 and back at 3.0, putting
  // the prop at 1.2 by now.
  RunTo(3.2f);  // still holding: the new loop's first hold, not the old one's timing
  EXPECT_EQ(Node().LocalPosition(), Vec3(2, 0, 0));
}

// Only x and y of the target reach the panel; the 7 in z is dropped. The way back uses x and y of
// the local position at creation, (3, 4), not the panel's earlier anchored position. The node
// itself does not move.
TEST_F(LeanAnimationScriptTest, InUiModeMovesTheAnchoredPositionAndSendsItBackToTheLocalPosition) {
  test::AnchoredPanel* panel = nullptr;
  AddProp({3, 4, 5}, [&](LeanAnimationScript& s) {
    panel = &s.Object().AddComponent<test::AnchoredPanel>();
    s.isLoop = true;
    s.leanTransform = LeanTransform::ObjRactTransform;
    s.targetPos = {100, 50, 7};
  });
  RunTo(0.5f);
  EXPECT_EQ(panel->anchored, Vec2(100, 50));
  RunTo(1.5f);
  EXPECT_EQ(panel->anchored, Vec2(3, 4));
  EXPECT_EQ(Node().LocalPosition(), Vec3(3, 4, 5));
}

TEST_F(LeanAnimationScriptTest, OneStrokeSequencesEndAfterTheirStrokesAndHolds) {
  struct Case {
    const char* name;
    // A pointer to a member function, so that one body can start each of the three sequences.
    Sequence (LeanAnimationScript::*sequence)();
    float endsAt;
    Vec3 finalPosition;
  };
  // moveTime 0.4, waitOut 0.2, waitIn 0.7; home (1, 0, 0), target (2, 0, 0).
  const Case cases[] = {
      {"EaseMoveInOut", &LeanAnimationScript::EaseMoveInOut, 0.6f, {1, 0, 0}},
      {"EaseMoveIn", &LeanAnimationScript::EaseMoveIn, 0.6f, {2, 0, 0}},
      {"EaseMoveout", &LeanAnimationScript::EaseMoveout, 1.1f, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& script = AddProp({1, 0, 0}, [](LeanAnimationScript& s) {
      s.targetPos = {2, 0, 0};
      s.moveTime = 0.4f;
      s.waitOut = 0.2f;
      s.waitIn = 0.7f;
    });
    const float start = scene.Time();
    script.StartSequence(c.name, (script.*c.sequence)());
    // Checking one frame before the end and again at the end pins the duration to a single frame.
    RunTo(start + c.endsAt - kFrame);
    EXPECT_TRUE(script.IsSequenceRunning(c.name));
    RunTo(start + c.endsAt);
    EXPECT_FALSE(script.IsSequenceRunning(c.name));
    // EaseMoveInOut ends at 0.6, just as its stroke back begins, so that tween needs until 1.0 to
    // bring the prop home. The extra time lets it land before the position is read.
    RunTo(start + 2.0f);
    ExpectNear(Node().LocalPosition(), c.finalPosition);
    prop->SetActive(false);
  }
}

// As with rotation, the way back uses the creation position, here read as a scale: (0.5, 1, 2) and
// not the original scale of 1.
TEST_F(LeanAnimationScriptTest, AScaleStrokeBackScalesToTheCreationPosition) {
  auto& script = AddProp({0.5f, 1, 2}, [](LeanAnimationScript& s) { s.targetPos = {3, 3, 3}; });
  script.StartSequence(script.EaseScaleInOut());
  RunTo(0.5f);
  EXPECT_EQ(Node().LocalScale(), Vec3(3, 3, 3));
  RunTo(1.5f);
  EXPECT_EQ(Node().LocalScale(), Vec3(0.5f, 1, 2));
}

}  // namespace
}  // namespace larkspin
