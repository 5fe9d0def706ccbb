#include "platform/triggers/character_mover.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/scene.h"
#include "platform/triggers/solid_box.h"

namespace larkspin {
namespace {

constexpr float kFrame = 0.125f;

testing::AssertionResult Near(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  if (glm::all(glm::lessThanEqual(glm::abs(actual - expected), Vec3(tolerance)))) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                     << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

struct Box {
  Vec3 position;
  Vec3 size;
  float yaw = 0.0f;
};

// A capsule of radius 0.5 and height 2 with its feet at the object's origin, among `boxes`.
struct Yard {
  Scene scene;
  CharacterMover* mover = nullptr;

  explicit Yard(Vec3 start, const std::vector<Box>& boxes = {}) {
    Scene::BuildScope build(scene);
    for (const Box& box : boxes) {
      SceneObject& object = scene.CreateObject("Box");
      object.Node().SetLocalPosition(box.position);
      object.Node().SetLocalEulerAngles({0.0f, box.yaw, 0.0f});
      object.AddComponent<SolidBox>().size = box.size;
    }
    SceneObject& character = scene.CreateObject("Character");
    character.Node().SetLocalPosition(start);
    mover = &character.AddComponent<CharacterMover>();
  }
  Vec3 Position() const { return mover->Node().Position(); }
};

struct CollisionCase {
  const char* name;
  std::vector<Box> boxes;
  Vec3 start;
  Vec3 motion;
  Vec3 end;
};

class CharacterMoverCollisionTest : public testing::TestWithParam<CollisionCase> {};

TEST_P(CharacterMoverCollisionTest, EndsWhereTheBoxesLetIt) {
  const CollisionCase& walk = GetParam();
  Yard yard(walk.start, walk.boxes);
  yard.mover->Move(walk.motion);
  EXPECT_TRUE(Near(yard.Position(), walk.end));
}

// A 2 x 2 x 2 wall standing on the floor with its near face at x = 2.
const Box kWall{{3, 1, 0}, {2, 2, 2}};

INSTANTIATE_TEST_SUITE_P(
    Walks, CharacterMoverCollisionTest,
    testing::Values(
        CollisionCase{"StopsAtTheFace", {kWall}, {0, 0, 0}, {5, 0, 0}, {1.5f, 0, 0}},
        // Far enough to tunnel through in one step: the walk is cut into short ones.
        CollisionCase{"AFastWalkDoesNotPassThrough", {kWall}, {0, 0, 0}, {20, 0, 0}, {1.5f, 0, 0}},
        CollisionCase{"SlidesAlongTheFace", {kWall}, {1.5f, 0, -0.5f}, {1, 0, 0.5f}, {1.5f, 0, 0}},
        CollisionCase{"TouchingASideFaceDoesNotHold", {kWall}, {1.5f, 0, 1.5f}, {1, 0, 0}, {2.5f, 0, 1.5f}},
        CollisionCase{"WalksFreelyBeside", {kWall}, {0, 0, 2}, {4, 0, 0}, {4, 0, 2}},
        // A box hanging above the head or lying below the feet is not in the way.
        CollisionCase{"PassesUnderAHighBox", {{{3, 3.5f, 0}, {2, 1, 2}}}, {0, 0, 0}, {5, 0, 0}, {5, 0, 0}},
        CollisionCase{"PassesOverABuriedBox", {{{3, -1, 0}, {2, 2, 2}}}, {0, 0, 0}, {5, 0, 0}, {5, 0, 0}},
        // Turned by 90 degrees, a 4 deep, 2 wide box is 2 deep along x: its face is at x = 2.
        CollisionCase{"ATurnedBoxUsesItsOwnAxes", {{{3, 1, 0}, {4, 2, 2}, 90}}, {0, 0, 0}, {5, 0, 0}, {1.5f, 0, 0}},
        // A second wall across, its face at z = 1.5.
        CollisionCase{"StopsInTheCornerOfTwoWalls", {kWall, {{0, 1, 2.5f}, {8, 2, 2}}}, {1, 0, 0.5f}, {2, 0, 2},
                      {1.5f, 0, 1}},
        // Between two walls 1 apart a capsule 1 across still fits.
        CollisionCase{"FitsThroughAGapAsWideAsItself", {kWall, {{0, 1, 3}, {8, 2, 2}}}, {1, 0, 1.5f}, {3, 0, 0},
                      {4, 0, 1.5f}},
        CollisionCase{"AStartInsideLeavesByTheNearerFace", {kWall}, {2.2f, 0, 0.5f}, {0, 0, 0}, {1.5f, 0, 0.5f}}),
    [](const testing::TestParamInfo<CollisionCase>& walk) { return walk.param.name; });

TEST(CharacterMoverTest, IsGroundedOnlyWhenAMoveEndsOnTheFloorAndIsSetOnIt) {
  Yard yard({0, 1, 0});
  EXPECT_FALSE(yard.mover->IsGrounded());
  yard.mover->Move({0, -0.5f, 0});
  EXPECT_FALSE(yard.mover->IsGrounded());
  EXPECT_TRUE(Near(yard.Position(), {0, 0.5f, 0}));

  yard.mover->Move({1, -2, 0});
  EXPECT_TRUE(yard.mover->IsGrounded());
  EXPECT_TRUE(Near(yard.Position(), {1, 0, 0}));

  // Feet exactly on the floor count as grounded.
  yard.mover->Move({1, 0, 0});
  EXPECT_TRUE(yard.mover->IsGrounded());
  yard.mover->Move({0, 0.25f, 0});
  EXPECT_FALSE(yard.mover->IsGrounded());
}

TEST(CharacterMoverTest, TheFeetFollowTheCapsuleShape) {
  Yard yard({0, 5, 0});
  yard.mover->center = {0, 0, 0};  // feet one half height below the origin
  yard.mover->Move({0, -10, 0});
  EXPECT_TRUE(yard.mover->IsGrounded());
  EXPECT_TRUE(Near(yard.Position(), {0, 1, 0}));
}

TEST(CharacterMoverTest, VelocityIsTheActualMoveOverTheFrameTime) {
  Yard yard({0, 0, 0}, {kWall});
  yard.scene.Step(kFrame);
  yard.mover->Move({1, 0, 0});
  EXPECT_TRUE(Near(yard.mover->Velocity(), {8, 0, 0}));
  yard.mover->Move({1, 0, 0});  // only half of it before the wall
  EXPECT_TRUE(Near(yard.mover->Velocity(), {4, 0, 0}));

  yard.scene.SetTimeScale(0.0f);
  yard.scene.Step(kFrame);
  yard.mover->Move({0, 0, 1});
  EXPECT_EQ(yard.mover->Velocity(), Vec3(0.0f));
}

TEST(CharacterMoverTest, ASwitchedOffMoverIgnoresMovesAndStandsStill) {
  Yard yard({0, 0, 0});
  yard.scene.Step(kFrame);
  yard.mover->Move({1, 0, 0});
  yard.mover->SetEnabled(false);
  yard.mover->Move({1, 0, 0});
  EXPECT_TRUE(Near(yard.Position(), {1, 0, 0}));
  EXPECT_EQ(yard.mover->Velocity(), Vec3(0.0f));

  yard.mover->SetEnabled(true);
  yard.mover->Move({1, 0, 0});
  EXPECT_TRUE(Near(yard.Position(), {2, 0, 0}));
}

TEST(CharacterMoverTest, ASwitchedOffBoxNoLongerBlocks) {
  Yard yard({0, 0, 0}, {kWall});
  SceneObject* box = yard.scene.Find("Box");
  box->SetActive(false);
  yard.mover->Move({5, 0, 0});
  EXPECT_TRUE(Near(yard.Position(), {5, 0, 0}));
}

}  // namespace
}  // namespace larkspin
