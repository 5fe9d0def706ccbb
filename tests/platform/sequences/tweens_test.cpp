/*
 * Steps a scene through short frames and checks how tweens drive a node's local position, scale
 * and rotation, its world position in a jump, and a panel's anchored position. A test starts
 * tweens through the scene's one Tweens object, lets the fixture advance time, and compares the
 * node with positions worked out by hand. Most runs use the fixture's eighth-second frame, so
 * eight frames make a second and a half-second tween lands on its fourth. Landings are mostly
 * compared exactly, positions on the way within a small tolerance. The last test runs fifty
 * self-restarting tweens at sixty frames a second and compares heap allocation counts.
 */
#include <gtest/gtest.h>

#include <vector>

#include "heap_allocations.h"
#include "platform/ui/anchored_panel.h"
#include "platform/sequences/easing.h"
#include "platform/core/scene.h"
#include "platform/sequences/tweens.h"

namespace larkspin {
namespace {

constexpr float kFrame = 0.125f;  // exact in binary, so hand-worked positions come out exact

// Delayed calls run before the tweens advance, as a component's sequence or update would.
class Caller : public Component {};

class TweensTest : public ::testing::Test {
 protected:
  // Advances scene time by n * 0.125 s, one Step per frame, so delayed calls and landings fall in
  // separate frames as they would in play.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Step(kFrame);
  }
  Vec3 Position() const { return prop.Node().LocalPosition(); }

  // Declaration order matters: tweens and prop are both obtained from scene, so scene must be
  // constructed first.
  Scene scene;
  Tweens& tweens = Tweens::Of(scene);
  SceneObject& prop = scene.CreateObject("prop");
};

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(TweensTest, MovesAlongItsCurveAndLandsOnTheFrameItsDurationEnds) {
  const TweenId id = tweens.MoveLocal(prop.Node(), {4, 0, 0}, 1.0f);
  Frames(1);
  ExpectNear(Position(), {0.5f, 0, 0});
  Frames(6);
  ExpectNear(Position(), {3.5f, 0, 0});
  EXPECT_TRUE(tweens.IsRunning(id));
  Frames(1);
  EXPECT_EQ(Position(), Vec3(4, 0, 0));
  EXPECT_FALSE(tweens.IsRunning(id));
}

TEST_F(TweensTest, ATweenStartedWithinAFrameTakesItsFullDurationFromThatFrame) {
  Caller& caller = prop.AddComponent<Caller>();
  // The call fires in the second frame. If that frame's 0.125 s counted towards the tween, x would
  // already be 0.25 at the first check; instead the half second runs from 0.25 s to 0.75 s.
  caller.Invoke("go", 0.25f, [&] { tweens.MoveLocal(prop.Node(), {1, 0, 0}, 0.5f); });
  Frames(2);  // 0.25 s: started, not yet moved
  EXPECT_EQ(Position(), Vec3(0, 0, 0));
  Frames(2);
  ExpectNear(Position(), {0.5f, 0, 0});
  Frames(2);  // 0.75 s
  EXPECT_EQ(Position(), Vec3(1, 0, 0));
}

TEST_F(TweensTest, EveryEaseStartsFromTheStartValueAndLandsExactlyOnTheTarget) {
  // Decimals such as 0.1 and 0.7 have no exact binary form, so start + (target - start) may miss
  // the target by a rounding step. The exact comparison below therefore needs the landing to give
  // the target itself.
  const Vec3 start{0.1f, -0.3f, 7.7f};
  const Vec3 target{0.7f, 0.2f, -1.1f};
  // Covers the ease values 0 to 34 by number; an ease added beyond 34 needs the bound raised. Each
  // pass resets the position because the tween takes its start from the node.
  for (int value = 0; value <= 34; ++value) {
    SCOPED_TRACE(testing::Message() << "ease " << value);
    prop.Node().SetLocalPosition(start);
    tweens.MoveLocal(prop.Node(), target, 0.5f, {.ease = static_cast<EaseType>(value)});
    scene.Step(0.0f);  // no time has passed: the start value itself
    EXPECT_EQ(Position(), start);
    Frames(4);
    EXPECT_EQ(Position(), target);
  }
}

TEST_F(TweensTest, EasesTheWayWithTheChosenCurve) {
  tweens.ScaleLocal(prop.Node(), Vec3(3, 1, 1), 1.0f, {.ease = EaseType::BackOut});
  Frames(4);
  // Scale x goes from 1 to 3, hence 1 plus 2 times the eased half. The other axes start and end at
  // 1, so the curve cannot show in them.
  ExpectNear(prop.Node().LocalScale(), {1 + 2 * Ease(EaseType::BackOut, 0.5f), 1, 1});
}

TEST_F(TweensTest, ADelayHoldsTheTweenAndItStartsFromWhereThePropStandsWhenTheDelayEnds) {
  tweens.MoveLocal(prop.Node(), {3, 0, 0}, 0.5f, {.delay = 0.25f});
  Frames(1);
  prop.Node().SetLocalPosition({1, 0, 0});  // moved by other means while the tween waits
  Frames(1);  // 0.25 s: the delay is over
  EXPECT_EQ(Position(), Vec3(1, 0, 0));
  Frames(2);
  // Halfway from 1 to 3 is 2. A start value taken when MoveLocal was called would have been 0 and
  // given 1.5 here.
  ExpectNear(Position(), {2, 0, 0});
  Frames(2);  // lands at 0.75 s
  EXPECT_EQ(Position(), Vec3(3, 0, 0));
}

TEST_F(TweensTest, TheCompletionCallbackRunsOnceInTheFrameTheTweenLands) {
  int completions = 0;
  tweens.MoveLocal(prop.Node(), {1, 0, 0}, 0.5f, {.onComplete = [&] { ++completions; }});
  Frames(3);
  EXPECT_EQ(completions, 0);
  Frames(1);
  EXPECT_EQ(completions, 1);
  Frames(10);
  EXPECT_EQ(completions, 1);
}

// Elapsed time and duration are both zero in this step, so progress cannot be a plain division of
// the two. The tween still waits for an advance before it lands.
TEST_F(TweensTest, AZeroDurationLandsAtTheFirstAdvanceAndCompletesOnce) {
  int completions = 0;
  tweens.ScaleLocal(prop.Node(), 1.3f, 0.0f, {.onComplete = [&] { ++completions; }});
  scene.Step(0.0f);
  EXPECT_EQ(prop.Node().LocalScale(), Vec3(1.3f));
  EXPECT_EQ(completions, 1);
  Frames(2);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweensTest, ACompletionCallbackMayStartTheNextTweenOnTheSameNode) {
  int completions = 0;
  // The callback starts a tween while the tweens are being advanced. The new one gets its full
  // 0.25 s from the landing frame: y is still 0 there, 1 a frame later and 2 after the next.
  tweens.MoveLocal(prop.Node(), {1, 0, 0}, 0.25f, {.onComplete = [&] {
                     ++completions;
                     tweens.MoveLocal(prop.Node(), {1, 2, 0}, 0.25f, {.onComplete = [&] { ++completions; }});
                   }});
  Frames(2);
  EXPECT_EQ(Position(), Vec3(1, 0, 0));
  Frames(1);
  ExpectNear(Position(), {1, 1, 0});
  Frames(1);
  EXPECT_EQ(Position(), Vec3(1, 2, 0));
  EXPECT_EQ(completions, 2);
}

TEST_F(TweensTest, OfTwoTweensOnOnePropertyTheLaterWinsWhileBothRun) {
  // This works only if the earlier tween writes before the later one within a frame, since the
  // later both reads its start from that value and has the last word.
  tweens.MoveLocal(prop.Node(), {10, 0, 0}, 1.0f);
  Frames(4);  // 0.5 s, x = 5
  tweens.MoveLocal(prop.Node(), {0, 0, 0}, 1.0f);
  // The later begins from the earlier's value of the frame it begins in: 6.25 at 0.625 s.
  Frames(1);
  // The later tween has already used this frame's 0.125 s of its 1 s, so x is 6.25 * 0.875 =
  // 5.46875.
  ExpectNear(Position(), {6.25f - 6.25f * 0.125f, 0, 0});
  Frames(3);  // 1.0 s: the earlier lands on 10, the later still overrides it
  ExpectNear(Position(), {6.25f * 0.5f, 0, 0});
  Frames(4);
  EXPECT_EQ(Position(), Vec3(0, 0, 0));
}

TEST_F(TweensTest, TweensOnDifferentPropertiesOfOneNodeDoNotDisturbEachOther) {
  tweens.MoveLocal(prop.Node(), {2, 0, 0}, 0.5f);
  tweens.ScaleLocal(prop.Node(), 3.0f, 0.5f);
  Frames(4);
  EXPECT_EQ(Position(), Vec3(2, 0, 0));
  EXPECT_EQ(prop.Node().LocalScale(), Vec3(3.0f));
}

TEST_F(TweensTest, KeepsRunningOnAnInactiveObject) {
  int completions = 0;
  tweens.MoveLocal(prop.Node(), {1, 0, 0}, 0.5f, {.onComplete = [&] { ++completions; }});
  prop.SetActive(false);
  Frames(2);
  ExpectNear(Position(), {0.5f, 0, 0});
  Frames(2);
  EXPECT_EQ(Position(), Vec3(1, 0, 0));
  EXPECT_EQ(completions, 1);
}

TEST_F(TweensTest, ZeroTimeScaleHoldsEveryTween) {
  tweens.MoveLocal(prop.Node(), {1, 0, 0}, 0.5f);
  Frames(2);
  scene.SetTimeScale(0.0f);
  // Ten frames pass with no scaled time. The tween keeps the 0.25 s it had, so two more frames at
  // normal scale finish it.
  Frames(10);
  ExpectNear(Position(), {0.5f, 0, 0});
  scene.SetTimeScale(1.0f);
  Frames(2);
  EXPECT_EQ(Position(), Vec3(1, 0, 0));
}

TEST_F(TweensTest, ACancelledTweenStopsWhereItIsAndNeverCompletes) {
  int completions = 0;
  const TweenId id = tweens.MoveLocal(prop.Node(), {1, 0, 0}, 0.5f, {.onComplete = [&] { ++completions; }});
  Frames(2);
  tweens.Cancel(id);
  EXPECT_FALSE(tweens.IsRunning(id));
  Frames(4);
  ExpectNear(Position(), {0.5f, 0, 0});
  EXPECT_EQ(completions, 0);
}

TEST_F(TweensTest, AStaleIdDoesNotReachALaterTweenInTheSameSlot) {
  const TweenId first = tweens.MoveLocal(prop.Node(), {1, 0, 0}, 0.25f);
  Frames(3);  // landed and released
  const TweenId second = tweens.MoveLocal(prop.Node(), {2, 0, 0}, 0.25f);
  // The check below means something only when both ids share a slot; the stale id must then be
  // told apart by more than its slot number.
  EXPECT_EQ(second.slot, first.slot);
  tweens.Cancel(first);
  EXPECT_TRUE(tweens.IsRunning(second));
  Frames(2);
  EXPECT_EQ(Position(), Vec3(2, 0, 0));
}

TEST_F(TweensTest, CancelAllStopsEveryTweenOfOneNodeOnly) {
  SceneObject& other = scene.CreateObject("other");
  tweens.MoveLocal(prop.Node(), {1, 0, 0}, 0.5f);
  // Still waiting out its delay when CancelAll comes, so a tween that has not begun must be
  // cancelled too; the scale stays 1.
  tweens.ScaleLocal(prop.Node(), 2.0f, 0.5f, {.delay = 0.25f});
  const TweenId kept = tweens.MoveLocal(other.Node(), {1, 0, 0}, 0.5f);
  Frames(1);
  tweens.CancelAll(prop.Node());
  Frames(4);
  ExpectNear(Position(), {0.25f, 0, 0});
  EXPECT_EQ(prop.Node().LocalScale(), Vec3(1.0f));
  // Not running because it landed in the fourth frame, not because it was cancelled; the position
  // on the next line tells the two apart.
  EXPECT_FALSE(tweens.IsRunning(kept));
  EXPECT_EQ(other.Node().LocalPosition(), Vec3(1, 0, 0));
}

// From 350 to 10 the short way is 20 degrees through 0, so halfway is the identity rotation. Plain
// interpolation of the numbers would pass through 180.
TEST_F(TweensTest, ARotationTurnsEachAngleTheShortWayRound) {
  prop.Node().SetLocalEulerAngles({0, 350, 0});
  tweens.RotateLocal(prop.Node(), {0, 10, 0}, 1.0f);
  Frames(4);
  EXPECT_LT(AngleBetween(prop.Node().LocalRotation(), IdentityQuat()), 0.05f);
  Frames(4);
  EXPECT_LT(AngleBetween(prop.Node().LocalRotation(), EulerToQuat({0, 10, 0})), 0.05f);
}

TEST_F(TweensTest, ARotationToANegativeAngleSwingsThroughIt) {
  tweens.RotateLocal(prop.Node(), {0, 0, -30}, 1.0f);
  Frames(4);
  EXPECT_LT(AngleBetween(prop.Node().LocalRotation(), EulerToQuat({0, 0, -15})), 0.05f);
  // Read back as 330, the way home is still the 30 degrees through 345.
  Frames(4);
  tweens.RotateLocal(prop.Node(), {0, 0, 0}, 1.0f);
  Frames(4);
  EXPECT_LT(AngleBetween(prop.Node().LocalRotation(), EulerToQuat({0, 0, -15})), 0.05f);
}

TEST_F(TweensTest, MovesTheAnchoredPositionOfTheUiElementOnTheNodesObject) {
  auto& panel = prop.AddComponent<test::AnchoredPanel>();
  panel.anchored = {10, 20};
  tweens.MoveAnchored(prop.Node(), {30, 0}, 0.5f);
  Frames(2);
  EXPECT_EQ(panel.anchored, Vec2(20, 10));
  Frames(2);
  EXPECT_EQ(panel.anchored, Vec2(30, 0));
  // The anchored move must leave the node's own local position alone.
  EXPECT_EQ(Position(), Vec3(0, 0, 0));
}

// Without a UI element there is nothing to move, so the returned id is invalid and the callback
// never runs, not even as a completion.
TEST_F(TweensTest, AnAnchoredMoveWithoutAUiElementStartsNothing) {
  int completions = 0;
  const TweenId id = tweens.MoveAnchored(prop.Node(), {30, 0}, 0.5f, {.onComplete = [&] { ++completions; }});
  EXPECT_FALSE(id.IsValid());
  Frames(5);
  EXPECT_EQ(completions, 0);
}

TEST_F(TweensTest, AJumpHopsItsHeightAtMidHopAndLandsOnItsWorldTarget) {
  SceneObject& shelf = scene.CreateObject("shelf");
  shelf.Node().SetLocalPosition({10, 0, 0});
  prop.SetParent(&shelf, false);
  // Two hops of height 2 in 1 s give each hop four frames. The arc is a parabola, 4 * 2 * t * (1 -
  // t): 2 at t = 0.5 and 1.5 at t = 0.75, added to the straight line's height.
  tweens.JumpTo(prop.Node(), {14, 1, 0}, 2.0f, 2, 1.0f);
  // Under the arcs the way runs straight from (10, 0, 0) to (14, 1, 0).
  Frames(2);  // middle of the first hop
  ExpectNear(prop.Node().Position(), {11, 0.25f + 2.0f, 0});
  Frames(1);
  ExpectNear(prop.Node().Position(), {11.5f, 0.375f + 1.5f, 0});
  Frames(1);  // between the hops: down on the way
  ExpectNear(prop.Node().Position(), {12, 0.5f, 0});
  Frames(2);  // middle of the second hop
  ExpectNear(prop.Node().Position(), {13, 0.75f + 2.0f, 0});
  Frames(2);
  ExpectNear(prop.Node().Position(), {14, 1, 0});
  // The target is in world space while the node stores a local position: 14 less the shelf's 10
  // leaves 4.
  ExpectNear(Position(), {4, 1, 0});
}

// Many props whose tweens restart as they land, as the shop's machine parts do.
class Restarter {
 public:
  Restarter(Tweens& tweens, SceneNode& node, float duration)
      : tweens_(tweens), node_(node), duration_(duration) {}
  // Flips direction before moving, so the first leg goes to x = 1 and the next back to 0. The
  // callback holds this object's address, so the object must not move or die while its tween runs.
  void Start() {
    out_ = !out_;
    tweens_.MoveLocal(node_, out_ ? Vec3(1, 0, 0) : Vec3(0, 0, 0), duration_,
                      {.ease = EaseType::SineInOut, .onComplete = [this] {
                         ++landings;
                         Start();
                       }});
  }
  int landings = 0;

 private:
  Tweens& tweens_;
  SceneNode& node_;
  float duration_;
  bool out_ = false;
};

TEST_F(TweensTest, SteadyPlayWithTweensRestartingAsTheyLandDoesNotAllocate) {
  std::vector<Restarter> restarters;
  // Reserving all fifty keeps emplace_back from reallocating, which would leave the running
  // callbacks pointing at the old addresses.
  restarters.reserve(50);
  for (int i = 0; i < 50; ++i) {
    SceneObject& part = scene.CreateObject("part");
    // Legs last 0.1 s to 0.4 s in seven steps, so landings are spread over different frames.
    restarters.emplace_back(tweens, part.Node(), 0.1f + 0.05f * static_cast<float>(i % 7));
    restarters.back().Start();
  }
  // One second of warm-up lets even the 0.4 s legs land and restart before the heap count is read,
  // so first-time growth is not counted.
  for (int i = 0; i < 60; ++i) scene.Step(1.0f / 60.0f);
  const std::size_t heap = heap::HeapAllocations();
  const int landingsBefore = restarters.front().landings;

  for (int i = 0; i < 600; ++i) scene.Step(1.0f / 60.0f);

  EXPECT_EQ(heap::HeapAllocations(), heap);
  // Guards against a steady heap count that only means nothing moved: legs of 0.1 s take six or
  // seven frames, so 600 frames give well over 50 landings.
  EXPECT_GT(restarters.front().landings, landingsBefore + 50);
}

}  // namespace
}  // namespace larkspin
