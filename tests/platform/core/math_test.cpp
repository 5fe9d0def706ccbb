/*
 * Tests the rotation and vector helpers against results worked out by hand or built from simpler
 * rotations. Rotations are compared by what they do to directions, since a quaternion and its
 * negative, or two different sets of angles, can stand for the same turn. The tests pin down these
 * conventions: positive yaw turns forward to right, positive pitch looks down, and roll is applied
 * before pitch and pitch before yaw.
 */
#include "platform/core/math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace larkspin {
namespace {

::testing::AssertionResult SameVector(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  if (glm::length(actual - expected) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z
                                       << ") is not (" << expected.x << ", " << expected.y << ", "
                                       << expected.z << ")";
}

// Two rotations are the same when they move two independent directions alike; q and -q agree.
::testing::AssertionResult SameRotation(Quat actual, Quat expected, float tolerance = 1e-4f) {
  // One direction would not be enough: a turn about forward leaves forward where it was, and only
  // up reveals it.
  for (const Vec3& v : {kForward, kUp}) {
    auto result = SameVector(actual * v, expected * v, tolerance);
    if (!result) return result;
  }
  return ::testing::AssertionSuccess();
}

// Difference of two angles in degrees, taking 359.9999 and 0 as neighbours.
float AngleDifference(float a, float b) {
  // The remainder drops whole turns and the minimum picks the shorter way round: 350 and 10 are
  // 340 apart, which gives 20.
  const float d = std::fmod(std::abs(a - b), 360.0f);
  return std::min(d, 360.0f - d);
}

TEST(MathEuler, SingleAnglesTurnTheAxesThisWay) {
  struct Case {
    Vec3 degrees;
    Vec3 from;
    Vec3 to;
  };
  const Case cases[] = {
      {{0, 90, 0}, kForward, kRight},
      {{0, -90, 0}, kForward, -kRight},
      {{0, 90, 0}, kRight, -kForward},
      {{0, 180, 0}, kForward, -kForward},
      // Positive pitch looks down.
      {{90, 0, 0}, kForward, -kUp},
      {{90, 0, 0}, kUp, kForward},
      {{-45, 0, 0}, kForward, Vec3(0, 1, 1) / std::sqrt(2.0f)},
      {{0, 0, 90}, kUp, -kRight},
      {{0, 0, 90}, kForward, kForward},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(SameVector(EulerToQuat(c.degrees) * c.from, c.to))
        << c.degrees.x << ", " << c.degrees.y << ", " << c.degrees.z;
  }
}

TEST(MathEuler, AppliesRollThenPitchThenYaw) {
  // In a product of quaternions the right factor acts first, so this reads pitch, then yaw.
  EXPECT_TRUE(SameRotation(EulerToQuat({90, 90, 0}), AngleAxis(90, kUp) * AngleAxis(90, kRight)));
  // Worked by hand: pitch tips up onto forward, then yaw turns forward to right.
  EXPECT_TRUE(SameVector(EulerToQuat({90, 90, 0}) * kUp, kRight));
  EXPECT_TRUE(SameVector(EulerToQuat({90, 90, 0}) * kForward, -kUp));

  EXPECT_TRUE(SameRotation(EulerToQuat({30, 45, 60}),
                           AngleAxis(45, kUp) * AngleAxis(30, kRight) * AngleAxis(60, kForward)));
}

TEST(MathEuler, RoundTripKeepsTheRotation) {
  // A pitch beyond 90 either way has a second, equal set of angles: {120, 30, 40} is the same
  // rotation as {60, 210, 220}. So the test compares rotations, not the numbers put in.
  const std::vector<Vec3> angles = {
      {0, 0, 0},      {30, 45, 60},    {-20, 170, 5},  {10, -90, 200},  {80, 300, -30},
      {-80, 10, 10},  {120, 30, 40},   {-150, -60, 250}, {45, 0, 180},  {0, 359.5f, 0},
      {89.9f, 20, 30}, {-89.8f, 20, 30}, {90, 30, 20},  {-90, 30, 20},  {270, 0, 45},
  };
  for (const Vec3& a : angles) {
    const Quat q = EulerToQuat(a);
    const Vec3 back = QuatToEuler(q);
    EXPECT_TRUE(SameRotation(EulerToQuat(back), q)) << a.x << ", " << a.y << ", " << a.z;
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f) << a.x << ", " << a.y << ", " << a.z;
      // The bound is strict: a tiny negative angle plus 360 can round to exactly 360 in a float,
      // and that must not come back.
      EXPECT_LT(back[i], 360.0f) << a.x << ", " << a.y << ", " << a.z;
    }
  }
}

TEST(MathEuler, AnglesWithPitchInsideNinetyComeBackWrapped) {
  struct Case {
    Vec3 in;
    Vec3 out;
  };
  // With pitch inside 90 the angles are unique up to whole turns, so each returns as itself,
  // wrapped: -20 as 340, -90 as 270, 720 as 0.
  const Case cases[] = {
      {{30, 45, 60}, {30, 45, 60}},
      {{-20, 170, 5}, {340, 170, 5}},
      {{10, -90, 200}, {10, 270, 200}},
      {{80, 300, -30}, {80, 300, 330}},
      {{89.9f, 20, 30}, {89.9f, 20, 30}},
      {{0, 720, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    const Vec3 back = QuatToEuler(EulerToQuat(c.in));
    for (int i = 0; i < 3; ++i) {
      EXPECT_LT(AngleDifference(back[i], c.out[i]), 1e-3f)
          << c.in.x << ", " << c.in.y << ", " << c.in.z << " axis " << i << " gave " << back[i];
    }
  }
}

TEST(MathEuler, StraightUpOrDownFoldsRollIntoYaw) {
  // With pitch at 90 roll turns about the same line as yaw, against it; at -90, with it.
  const Vec3 down = QuatToEuler(EulerToQuat({90, 30, 20}));
  EXPECT_LT(AngleDifference(down.x, 90), 1e-3f);
  // Yaw 30 less roll 20.
  EXPECT_LT(AngleDifference(down.y, 10), 1e-3f);
  EXPECT_LT(AngleDifference(down.z, 0), 1e-3f);

  const Vec3 up = QuatToEuler(EulerToQuat({-90, 30, 20}));
  EXPECT_LT(AngleDifference(up.x, 270), 1e-3f);
  // Yaw 30 plus roll 20.
  EXPECT_LT(AngleDifference(up.y, 50), 1e-3f);
  EXPECT_LT(AngleDifference(up.z, 0), 1e-3f);
}

TEST(MathAngleAxis, NormalisesTheAxis) {
  // An axis five units long must give the same rotation as one of length one.
  EXPECT_TRUE(SameRotation(AngleAxis(90, {0, 5, 0}), AngleAxis(90, kUp)));
}

TEST(MathYaw, OfDirectionOnTheFloor) {
  struct Case {
    Vec3 direction;
    float yaw;
  };
  const Case cases[] = {
      {kForward, 0}, {kRight, 90}, {-kRight, -90}, {-kForward, 180},
      // Height and length do not matter.
      {{3, 7, 3}, 45},
  };
  for (const Case& c : cases) {
    // Straight back may come out as 180 or -180, depending on the sign of a zero x.
    EXPECT_LT(AngleDifference(YawOfDirection(c.direction), c.yaw), 1e-4f)
        << c.direction.x << ", " << c.direction.y << ", " << c.direction.z;
  }
}

TEST(MathYaw, FromStickAxesMatchesTheFloor) {
  EXPECT_NEAR(YawFromAxes(0, 1), 0, 1e-4f);
  EXPECT_NEAR(YawFromAxes(1, 0), 90, 1e-4f);
  EXPECT_NEAR(YawFromAxes(-1, 0), -90, 1e-4f);
  // Compared without wrapping, so -180 would fail here; the zero x is positive, which settles the
  // sign.
  EXPECT_NEAR(YawFromAxes(0, -1), 180, 1e-4f);
}

TEST(MathYaw, DirectionOfYawIsWhereThatYawFaces) {
  // These yaws lie between -180 and 180, so the yaw read back from the direction can be compared
  // with them directly.
  for (float yaw : {0.0f, 37.0f, 90.0f, -120.0f, 179.0f}) {
    const Vec3 direction = DirectionOfYaw(yaw);
    EXPECT_TRUE(SameVector(direction, EulerToQuat({0, yaw, 0}) * kForward)) << yaw;
    EXPECT_NEAR(YawOfDirection(direction), yaw, 1e-3f) << yaw;
  }
}

using Blend = Quat (*)(Quat, Quat, float);

TEST(MathBlend, SlerpAndNLerpTakeTheShortestArcAndClamp) {
  struct Case {
    const char* name;
    Quat from;
    Quat to;
    float t;
    Quat expected;
  };
  const Quat quarterTurn = AngleAxis(90, kUp);
  // The amounts are the start, the middle, the end and beyond, where both blends agree. At amounts
  // in between, NLerp turns at an uneven rate and would need expectations of its own.
  const Case cases[] = {
      {"halfway", IdentityQuat(), quarterTurn, 0.5f, AngleAxis(45, kUp)},
      // -q is the same rotation; the blend must not swing the long way round to reach it.
      {"negated target", IdentityQuat(), -quarterTurn, 0.5f, AngleAxis(45, kUp)},
      {"three quarter turn goes back a quarter", IdentityQuat(), AngleAxis(270, kUp), 0.5f,
       AngleAxis(-45, kUp)},
      {"start", IdentityQuat(), quarterTurn, 0.0f, IdentityQuat()},
      {"end", IdentityQuat(), quarterTurn, 1.0f, quarterTurn},
      {"before start", IdentityQuat(), quarterTurn, -1.0f, IdentityQuat()},
      {"past end", IdentityQuat(), quarterTurn, 2.0f, quarterTurn},
  };
  for (const auto& [blendName, blend] : {std::pair<const char*, Blend>{"Slerp", Slerp},
                                         std::pair<const char*, Blend>{"NLerp", NLerp}}) {
    for (const Case& c : cases) {
      EXPECT_TRUE(SameRotation(blend(c.from, c.to, c.t), c.expected)) << blendName << " " << c.name;
    }
  }
}

TEST(MathBlend, SlerpTurnsAtAnEvenRate) {
  // A quarter of 120 is 30. NLerp would give about 27.8 here.
  EXPECT_TRUE(SameRotation(Slerp(IdentityQuat(), AngleAxis(120, kUp), 0.25f), AngleAxis(30, kUp)));
}

TEST(MathLookRotation, FacesTheDirectionWithUpKeptUp) {
  struct Case {
    float pitch;
    float yaw;
  };
  // Pitch stays short of 90, where the direction would no longer determine the yaw.
  const Case cases[] = {{0, 0}, {0, 90}, {30, -120}, {-45, 200}, {80, 10}};
  for (const Case& c : cases) {
    // Without roll, turning to face a direction is exactly a pitch and a yaw.
    const Quat facing = EulerToQuat({c.pitch, c.yaw, 0});
    EXPECT_TRUE(SameRotation(LookRotation(facing * kForward), facing)) << c.pitch << ", " << c.yaw;
  }
}

// A roll of 90 takes up to left, so asking for right as up needs a roll of -90.
TEST(MathLookRotation, UpIsTheClosestToTheOneAskedFor) {
  // Asking for right as up is a roll.
  EXPECT_TRUE(SameRotation(LookRotation(kForward, kRight), EulerToQuat({0, 0, -90})));
  // An up leaning forward is straightened.
  EXPECT_TRUE(SameRotation(LookRotation(kForward, {0, 1, 1}), IdentityQuat()));
  // Length does not matter.
  EXPECT_TRUE(SameRotation(LookRotation({0, 0, 5}), IdentityQuat()));
}

TEST(MathLookRotation, DegenerateInputsStillGiveARotation) {
  // Straight up is parallel to the default up, which leaves the roll undetermined, so only the
  // facing and the unit length are checked.
  const Quat straightUp = LookRotation(kUp);
  EXPECT_TRUE(SameVector(straightUp * kForward, kUp));
  EXPECT_NEAR(glm::length(straightUp), 1.0f, 1e-5f);

  EXPECT_TRUE(SameRotation(LookRotation(Vec3(0.0f)), IdentityQuat()));
}

TEST(MathAngleBetween, MeasuresTheTurnBetweenRotations) {
  EXPECT_NEAR(AngleBetween(IdentityQuat(), AngleAxis(90, kUp)), 90, 1e-3f);
  EXPECT_NEAR(AngleBetween(AngleAxis(30, kRight), AngleAxis(-30, kRight)), 60, 1e-3f);
  // A rotation and its negative are the same turn, so the angle is 0 and not 360.
  EXPECT_NEAR(AngleBetween(AngleAxis(90, kUp), -AngleAxis(90, kUp)), 0, 1e-3f);
}

TEST(MathMoveTowards, StepsAtMostMaxDeltaAndStopsOnTheTarget) {
  struct Case {
    Vec3 current;
    Vec3 target;
    float maxDelta;
    Vec3 expected;
  };
  // In the second case the way is (0, 3, 4), 5 long, so a step of 2.5 covers half of it. In the
  // third the step is longer than the way and must not overshoot. In the last the distance is
  // zero, so there is no direction to move in.
  const Case cases[] = {
      {{0, 0, 0}, {10, 0, 0}, 3, {3, 0, 0}},
      {{1, 1, 1}, {1, 4, 5}, 2.5f, {1, 2.5f, 3}},
      {{0, 0, 0}, {1, 0, 0}, 3, {1, 0, 0}},
      {{2, 2, 2}, {2, 2, 2}, 1, {2, 2, 2}},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(SameVector(MoveTowards(c.current, c.target, c.maxDelta), c.expected));
  }
}

}  // namespace
}  // namespace larkspin
