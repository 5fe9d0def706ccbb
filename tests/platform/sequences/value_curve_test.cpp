/*
 * Checks a curve built from keyframes: its value between keys, on them and outside them, and the
 * order in which it keeps them. Curves are built key by key or through the Linear and Constant
 * factories, and compared either by evaluating them at chosen times or as whole key lists.
 * Expected values are worked out from the cubic Hermite formula, in which a tangent is scaled by
 * the length of its segment.
 */
#include "platform/sequences/value_curve.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace larkspin {
namespace {

// Each Keyframe lists time, value, in tangent and out tangent. Keys go through AddKey one at a
// time in the order given, so the tests can pass them unsorted.
ValueCurve CurveOf(std::initializer_list<Keyframe> keys) {
  ValueCurve curve;
  for (const Keyframe& key : keys) curve.AddKey(key);
  return curve;
}

// Rises from 0 to 1 with flat ends: the classic ease in and out.
ValueCurve Ease() { return CurveOf({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}}); }

// Leaves 0 with slope 4, peaks flat at 1 halfway, returns to 0 arriving with slope -4.
ValueCurve Arc() {
  return CurveOf({{0.0f, 0.0f, 0.0f, 4.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, -4.0f, 0.0f}});
}

struct EvaluateCase {
  std::string name;
  ValueCurve curve;
  float time;
  float expected;
};

TEST(ValueCurve, EvaluatesHermiteSegmentsAndHoldsOutsideTheKeys) {
  // With flat ends the value is 3s^2 - 2s^3, so s = 0.25 gives 0.1875 - 0.03125 = 0.15625. For the
  // arc at 0.125, s is also 0.25, and the slope 4 over half a second counts as 2: 2 * 0.140625
  // adds 0.28125, making 0.4375.
  const std::vector<EvaluateCase> cases = {
      {"ease halfway", Ease(), 0.5f, 0.5f},
      {"ease quarter", Ease(), 0.25f, 0.15625f},
      {"ease three quarters", Ease(), 0.75f, 0.84375f},
      // The segments are half a second long, so the tangents count half.
      {"arc eighth", Arc(), 0.125f, 0.4375f},
      {"arc quarter", Arc(), 0.25f, 0.75f},
      {"arc on the middle key", Arc(), 0.5f, 1.0f},
      {"arc three quarters", Arc(), 0.75f, 0.75f},
      {"arc seven eighths", Arc(), 0.875f, 0.4375f},
      {"arc on the last key", Arc(), 1.0f, 0.0f},
      // Only the left key's out and the right key's in shape the segment; the 100s must not.
      {"out and in tangents", CurveOf({{0.0f, 0.0f, 100.0f, 2.0f}, {1.0f, 0.0f, -2.0f, 100.0f}}),
       0.5f, 0.5f},
      {"linear between keys away from zero", ValueCurve::Linear(2.0f, 10.0f, 6.0f, 30.0f), 3.0f,
       15.0f},
      {"linear late", ValueCurve::Linear(2.0f, 10.0f, 6.0f, 30.0f), 5.5f, 27.5f},
      // Outside the keys the value is held flat, whatever the outer tangents say.
      {"before the first key",
       CurveOf({{1.0f, 2.0f, 10.0f, 0.0f}, {3.0f, 4.0f, 0.0f, 10.0f}}), 0.0f, 2.0f},
      {"after the last key",
       CurveOf({{1.0f, 2.0f, 10.0f, 0.0f}, {3.0f, 4.0f, 0.0f, 10.0f}}), 5.0f, 4.0f},
      {"linear before", ValueCurve::Linear(2.0f, 10.0f, 6.0f, 30.0f), -100.0f, 10.0f},
      {"linear after", ValueCurve::Linear(2.0f, 10.0f, 6.0f, 30.0f), 100.0f, 30.0f},
  };
  for (const EvaluateCase& c : cases) {
    EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.name;
  }
}

TEST(ValueCurve, WithoutKeysIsZero) {
  const ValueCurve curve;
  for (float t : {-1.0f, 0.0f, 3.0f}) EXPECT_EQ(curve.Evaluate(t), 0.0f) << t;
}

// The key's slopes of 3 and -3 must have no effect, as there is no segment for them to shape.
TEST(ValueCurve, WithOneKeyIsThatKeysValueEverywhere) {
  const ValueCurve curve = CurveOf({{2.0f, 7.5f, 3.0f, -3.0f}});
  for (float t : {-10.0f, 2.0f, 10.0f}) EXPECT_EQ(curve.Evaluate(t), 7.5f) << t;
}

TEST(ValueCurve, KeepsKeysInTimeOrderWhateverOrderTheyAreAdded) {
  const Keyframe early{0.0f, 1.0f, 0.0f, 0.0f};
  const Keyframe middle{1.0f, 3.0f, 0.5f, 0.5f};
  const Keyframe late{2.0f, 2.0f, 0.0f, 0.0f};
  const ValueCurve sorted = CurveOf({early, middle, late});
  // The middle key comes last and has to be inserted between two keys already there. Comparing
  // whole key lists also shows that its tangents travel with it.
  const ValueCurve shuffled = CurveOf({late, early, middle});

  EXPECT_EQ(shuffled, sorted);
  EXPECT_EQ(shuffled.Keys(), (std::vector<Keyframe>{early, middle, late}));
  EXPECT_NEAR(shuffled.Evaluate(0.5f), sorted.Evaluate(0.5f), 1e-6f);
}

// The second key at time 1 is added last, after the key at time 2, yet must be placed directly
// behind the first one at time 1. Among equal times the order of adding is kept, which makes the
// step go from 0 to 5 and not back.
TEST(ValueCurve, TwoKeysAtOneTimeMakeAStepThatTakesTheLaterKey) {
  const ValueCurve curve = CurveOf({{0.0f, 0.0f, 0.0f, 0.0f},
                                    {1.0f, 0.0f, 0.0f, 0.0f},
                                    {2.0f, 5.0f, 0.0f, 0.0f},
                                    {1.0f, 5.0f, 0.0f, 0.0f}});
  EXPECT_EQ(curve.Evaluate(0.999f), 0.0f);
  EXPECT_EQ(curve.Evaluate(1.0f), 5.0f);
  EXPECT_EQ(curve.Evaluate(1.5f), 5.0f);
}

TEST(ValueCurve, ConstantIsTwoFlatKeys) {
  const ValueCurve curve = ValueCurve::Constant(0.0f, 2.0f, 7.0f);
  EXPECT_EQ(curve, CurveOf({{0.0f, 7.0f, 0.0f, 0.0f}, {2.0f, 7.0f, 0.0f, 0.0f}}));
  for (float t : {-1.0f, 0.0f, 1.3f, 2.0f, 3.0f}) EXPECT_EQ(curve.Evaluate(t), 7.0f) << t;
}

TEST(ValueCurve, LinearGivesBothKeysTheSlope) {
  // The slope is (30 - 10) / (6 - 2) = 5, stored on both sides of both keys. Given end first it is
  // -20 / -4, again 5, and the keys are sorted by time.
  EXPECT_EQ(ValueCurve::Linear(2.0f, 10.0f, 6.0f, 30.0f),
            CurveOf({{2.0f, 10.0f, 5.0f, 5.0f}, {6.0f, 30.0f, 5.0f, 5.0f}}));
  // The same line given end first.
  EXPECT_EQ(ValueCurve::Linear(6.0f, 30.0f, 2.0f, 10.0f),
            ValueCurve::Linear(2.0f, 10.0f, 6.0f, 30.0f));
}

// Both ends share one time, so the slope would be 5 / 0. The tangents are 0 instead, which keeps
// infinities out of the keys, and the end value holds from time 1 on.
TEST(ValueCurve, LinearWithNoDurationIsAFiniteStep) {
  const ValueCurve curve = ValueCurve::Linear(1.0f, 0.0f, 1.0f, 5.0f);
  EXPECT_EQ(curve, CurveOf({{1.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 5.0f, 0.0f, 0.0f}}));
  EXPECT_EQ(curve.Evaluate(0.5f), 0.0f);
  EXPECT_EQ(curve.Evaluate(1.0f), 5.0f);
}

}  // namespace
}  // namespace larkspin
