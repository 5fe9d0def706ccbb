/*
 * Moves a walker along waypoint paths in fixed steps of 0.1 s and checks where it stands after a
 * known number of frames. Walk sets up the scene, an L-shaped path and a follower; each test calls
 * SetPath itself, because the constructor does not, and then advances with Frames. At speed 1 a
 * frame covers 0.1 units, so the expected positions follow from counting frames.
 */
#include <gtest/gtest.h>

#include "platform/sequences/path_follower.h"
#include "platform/core/scene.h"
#include "platform/sequences/waypoint_path.h"

namespace larkspin {
namespace {

constexpr float kFrame = 0.1f;

struct Walk {
  // Must stay first: the members below are references to objects made in it.
  Scene scene;
  WaypointPath& path = scene.CreateObject("path").AddComponent<WaypointPath>();
  SceneObject& walker = scene.CreateObject("walker");
  PathFollower& follower = walker.AddComponent<PathFollower>();

  Walk() {
    // From the origin, 1 unit along z to the corner and 1 along x, so 20 frames reach the end.
    path.points = {{0, 0, 1}, {1, 0, 1}};
    follower.speed = 1.0f;
    follower.turnSpeed = 1000.0f;  // snap to the heading
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Step(kFrame);
  }
  Vec3 Position() const { return walker.Node().Position(); }
};

void ExpectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(PathFollowerTest, WalksFromWhereItStandsThroughEveryPointAndStopsAtTheLast) {
  Walk walk;
  walk.follower.SetPath(&walk.path);
  walk.Frames(5);
  ExpectNear(walk.Position(), {0, 0, 0.5f});
  walk.Frames(10);  // passes the corner within a frame and goes on along x
  ExpectNear(walk.Position(), {0.5f, 0, 1});
  // Only 0.5 units are left, so the spare frames show that it does not run past the last point.
  walk.Frames(20);
  ExpectNear(walk.Position(), {1, 0, 1});
  EXPECT_TRUE(walk.follower.IsFinished());
}

TEST(PathFollowerTest, FacesTheWayItWalks) {
  Walk walk;
  walk.path.points = {{3, 0, 0}};
  walk.follower.SetPath(&walk.path);
  walk.Frames(1);
  ExpectNear(walk.walker.Node().Forward(), {1, 0, 0});
}

TEST(PathFollowerTest, AnEndlessPauseHoldsUntilResumed) {
  Walk walk;
  walk.follower.SetPath(&walk.path);
  walk.Frames(2);
  walk.follower.Pause(PathFollower::kUntilResumed);
  walk.Frames(50);
  EXPECT_TRUE(walk.follower.IsPaused());
  ExpectNear(walk.Position(), {0, 0, 0.2f});
  walk.follower.Resume();
  EXPECT_FALSE(walk.follower.IsPaused());
  walk.Frames(3);
  ExpectNear(walk.Position(), {0, 0, 0.5f});
}

TEST(PathFollowerTest, ATimedPauseEndsByItself) {
  Walk walk;
  walk.follower.SetPath(&walk.path);
  walk.follower.Pause(0.3f);
  walk.Frames(2);
  EXPECT_TRUE(walk.follower.IsPaused());
  walk.Frames(1);  // the pause ends on the frame its time is reached and the walk goes on
  EXPECT_FALSE(walk.follower.IsPaused());
  ExpectNear(walk.Position(), {0, 0, 0.1f});
}

TEST(PathFollowerTest, ANewPathRestartsFromItsBeginning) {
  Walk walk;
  walk.follower.SetPath(&walk.path);
  // Leaves the walker at (0.5, 0, 1), on its way to the second point, so index 0 below proves a
  // restart.
  walk.Frames(15);
  WaypointPath& back = walk.scene.CreateObject("back").AddComponent<WaypointPath>();
  back.points = {{0.5f, 0, 0}};
  walk.follower.SetPath(&back);
  EXPECT_EQ(walk.follower.NextPointIndex(), 0);
  walk.Frames(30);
  ExpectNear(walk.Position(), {0.5f, 0, 0});
}

TEST(PathFollowerTest, AnInactiveWalkerStandsStill) {
  Walk walk;
  walk.follower.SetPath(&walk.path);
  walk.walker.SetActive(false);
  walk.Frames(5);
  ExpectNear(walk.Position(), {0, 0, 0});
}

}  // namespace
}  // namespace larkspin
