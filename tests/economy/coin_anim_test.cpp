/*
 * Checks the two flights of a pooled note: up to a point behind the cash icon, and down from there
 * onto a spot in the world. Each test takes a note from the shop's pool, starts a flight and steps
 * frames until the note turns inactive, which is how an ended flight shows. The tests then look at
 * where the note stopped and whether it is back under the pool with its scale and rotation reset.
 * Others cover a moving camera, a speed of zero and a flight started during another.
 */
#include "economy/coin_anim.h"

#include <gtest/gtest.h>

#include "money_shop.h"

namespace larkspin {
namespace {

using test::MoneyShop;
using test::Near;
using test::SavedGame;

// A note from the pool, live at `start`.
CoinAnim& NoteAt(MoneyShop& shop, Vec3 start) {
  SceneObject* note = shop.pool->Get("Money");
  // A note taken from the pool is made active by hand here, because MoveToCanvas is called on a
  // note that is already live.
  note->SetActive(true);
  note->Node().SetPosition(start);
  return *note->GetComponent<CoinAnim>();
}

struct CameraMotion {
  const char* name;
  Vec3 velocity;    // units per second
  float turnSpeed;  // degrees of yaw per second
};

class CoinAnimUpwardTest : public testing::TestWithParam<CameraMotion> {};

// The end point is found again every physics step, so the note lands behind the icon where the
// camera is when it arrives, not where the camera was when it left.
TEST_P(CoinAnimUpwardTest, TheNoteEndsBehindTheIconForTheCameraPoseOfItsArrival) {
  SavedGame saved;
  MoneyShop shop(saved);
  shop.Frames(1);
  // Kept from before the flight, to show later that the note did not go to the old end point.
  const Vec3 firstEndPoint = shop.IconEndPoint();
  CoinAnim& note = NoteAt(shop, {1, 0, 2});
  note.speed = 4.0f;  // slow enough for the camera to get somewhere
  note.MoveToCanvas(shop.icon->Node(), 0);
  shop.Frames(1);
  // The icon is enlarged while the note is on its way and must be back at 1 after the arrival.
  EXPECT_EQ(shop.pop->Node().LocalScale(), Vec3(1.3f));

  SceneNode& camera = shop.camera->Node();
  float flown = 0.0f;
  // The time limit keeps a note that does not arrive from hanging the test.
  while (note.Object().ActiveSelf() && flown < 5.0f) {
    // The camera moves before the frame runs, so after the loop it still has the pose of the last
    // step and IconEndPoint gives the point the note was aiming at.
    camera.SetPosition(camera.Position() + GetParam().velocity * test::kFrame);
    camera.SetEulerAngles(camera.EulerAngles() + Vec3(0, GetParam().turnSpeed * test::kFrame, 0));
    shop.Frames(1);
    flown += test::kFrame;
  }

  ASSERT_FALSE(note.Object().ActiveSelf()) << "still flying after " << flown << " s";
  EXPECT_FALSE(note.canMove);
  EXPECT_LT(Distance(note.Node().Position(), shop.IconEndPoint()), CoinAnim::kArrivalDistance);
  EXPECT_EQ(note.Object().Parent(), &shop.pool->Object());
  EXPECT_EQ(shop.pop->Node().LocalScale(), Vec3(1.0f));
  const bool cameraMoved = GetParam().velocity != Vec3(0.0f) || GetParam().turnSpeed != 0.0f;
  // With a still camera the old and new end points are the same, so this distance means something
  // only if the camera moved.
  if (cameraMoved) {
    EXPECT_GT(Distance(note.Node().Position(), firstEndPoint), 3 * CoinAnim::kArrivalDistance);
  }
}

INSTANTIATE_TEST_SUITE_P(Cameras, CoinAnimUpwardTest,
                         testing::Values(CameraMotion{"StandingStill", {0, 0, 0}, 0},
                                         CameraMotion{"FollowingThePlayerSideways", {8, 0, 0}, 0},
                                         CameraMotion{"FollowingThePlayerForwards", {0, 0, 9}, 0},
                                         CameraMotion{"Turning", {0, 0, 0}, 40}),
                         [](const testing::TestParamInfo<CameraMotion>& param) { return param.param.name; });

TEST(CoinAnimTest, ANoteOfSpeedZeroNeverLeavesOnTheWayUp) {
  SavedGame saved;
  MoneyShop shop(saved);
  CoinAnim& note = NoteAt(shop, {1, 0, 2});
  note.speed = 0.0f;
  note.MoveToCanvas(shop.icon->Node(), 0);
  // Five seconds is the limit the flights above are given, so a note still waiting here is not
  // merely slow.
  shop.StepFor(5.0f);
  EXPECT_TRUE(note.Object().ActiveSelf());
  EXPECT_TRUE(note.canMove);
  EXPECT_TRUE(Near(note.Node().Position(), {1, 0, 2}));
}

// Paid notes start behind the icon and fall onto the spot, shrinking on the way; back in the pool
// they are as they were when taken out.
TEST(CoinAnimTest, ADownwardFlightFallsFromTheIconOntoItsPointAndShrinks) {
  SavedGame saved;
  MoneyShop shop(saved);
  shop.Frames(1);
  SceneObject* note = shop.pool->Get("Money fake");
  // Tilted beforehand, so the check for zero rotation at the end has something to undo.
  note->Node().SetLocalEulerAngles({-55, 20, 35});
  CoinAnim& flight = *note->GetComponent<CoinAnim>();
  // The note lands at the first point plus the last offset, (3.5, 0, 3.5), but journeyLength is
  // measured to (3, 0, 4), without the offset.
  flight.CanvasToWorldPoint({3, 0, 4}, {0, 0, 0}, {0.5f, 0, -0.5f});

  EXPECT_TRUE(note->ActiveSelf());
  EXPECT_FALSE(flight.canGiveCash);
  EXPECT_TRUE(Near(note->Node().Position(), shop.IconEndPoint()));
  EXPECT_NEAR(flight.journeyLength, Distance(shop.IconEndPoint(), {3, 0, 4}), 1e-4f);

  float lastScale = note->Node().LocalScale().x;
  int steps = 0;
  while (note->ActiveSelf() && steps < 300) {
    shop.Frames(1);
    ++steps;
    // A landed note already has its pool scale of 2 again, which would look like growth to the
    // checks below.
    if (!note->ActiveSelf()) break;
    const float scale = note->Node().LocalScale().x;
    EXPECT_LE(scale, lastScale);
    EXPECT_GE(scale, 0.5f);
    lastScale = scale;
  }
  ASSERT_FALSE(note->ActiveSelf());
  // The loop only demands that the note does not grow; this shows that it did shrink from 2.
  EXPECT_LT(lastScale, 2.0f);
  EXPECT_LT(Distance(note->Node().Position(), {3.5f, 0, 3.5f}), CoinAnim::kArrivalDistance);
  EXPECT_EQ(note->Parent(), &shop.pool->Object());
  EXPECT_EQ(note->Node().LocalScale(), Vec3(2.0f));
  EXPECT_TRUE(Near(note->Node().LocalEulerAngles(), {0, 0, 0}));
}

TEST(CoinAnimTest, ANewFlightReplacesTheRunningOne) {
  SavedGame saved;
  MoneyShop shop(saved);
  shop.Frames(1);
  CoinAnim& note = NoteAt(shop, {1, 0, 2});
  note.MoveToCanvas(shop.icon->Node(), 0);
  // Lets the upward flight get under way, so that the next call has a running one to replace.
  shop.Frames(3);
  note.CanvasToWorldPoint({-4, 0, 0}, {0, 0, 0}, {0, 0, 0});
  shop.StepFor(4.0f);
  EXPECT_FALSE(note.Object().ActiveSelf());
  // Ending at the second target shows that the first flight no longer steers the note.
  EXPECT_LT(Distance(note.Node().Position(), {-4, 0, 0}), CoinAnim::kArrivalDistance);
}

}  // namespace
}  // namespace larkspin
