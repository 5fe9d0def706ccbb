/*
 * Checks the random generator's integer and float ranges, unit values, seeding and points in a
 * ball. Bounds are tested on each draw, while evenness is judged from averages and counts with a
 * tolerance. The generators have fixed seeds, so a run repeats exactly and a statistical check
 * can't fail by chance on one run and pass on the next.
 */
#include "platform/core/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <climits>
#include <cmath>
#include <vector>

namespace larkspin {
namespace {

// Enough draws that the ends of the small integer ranges turn up and that averages settle within
// their tolerances.
constexpr int kDraws = 20000;

TEST(Random, IntRangeCoversFromAUpToButNotB) {
  struct Case {
    int a, b;
  };
  // {3, 4} has room for one value: lowest and highest must both be 3, which is b - 1.
  const Case cases[] = {{0, 10}, {-5, 5}, {-30, -20}, {3, 4}, {0, 2}};
  Random random(7);
  for (const Case& c : cases) {
    int lowest = INT_MAX, highest = INT_MIN;
    for (int i = 0; i < kDraws; ++i) {
      const int n = random.Range(c.a, c.b);
      lowest = std::min(lowest, n);
      highest = std::max(highest, n);
    }
    EXPECT_EQ(lowest, c.a) << c.a << ".." << c.b;
    EXPECT_EQ(highest, c.b - 1) << c.a << ".." << c.b;
  }
}

TEST(Random, IntRangeWithoutRoomGivesA) {
  Random random(7);
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(random.Range(4, 4), 4);
    // With b below a there is nothing to draw from either, and the first argument comes back, not
    // the smaller one.
    EXPECT_EQ(random.Range(9, 2), 9);
  }
}

TEST(Random, IntRangeAcrossAllIntsDoesNotOverflow) {
  Random random(7);
  bool sawNegative = false, sawPositive = false;
  for (int i = 0; i < 1000; ++i) {
    // The span from INT_MIN to INT_MAX is 2^32 - 1, too wide for an int, so a plain b - a would
    // overflow.
    const int n = random.Range(INT_MIN, INT_MAX);
    EXPECT_NE(n, INT_MAX);
    sawNegative |= n < 0;
    sawPositive |= n > 0;
  }
  EXPECT_TRUE(sawNegative);
  EXPECT_TRUE(sawPositive);
}

TEST(Random, IntRangeIsEven) {
  Random random(11);
  std::array<int, 6> counts{};
  constexpr int kRolls = 60000;
  for (int i = 0; i < kRolls; ++i) ++counts[static_cast<std::size_t>(random.Range(0, 6))];
  // Each of the six faces is expected 10000 times, give or take 1000.
  for (int count : counts) EXPECT_NEAR(count, kRolls / 6, kRolls / 60);
}

TEST(Random, FloatRangeStaysWithinItsBoundsInEitherOrder) {
  struct Case {
    float a, b;
  };
  // The widest range would overflow a blend written as a + (b - a) * t.
  const Case cases[] = {
      {0.0f, 1.0f}, {-3.0f, 5.0f}, {5.0f, -3.0f}, {0.1f, 0.3f}, {-FLT_MAX, FLT_MAX}};
  Random random(3);
  for (const Case& c : cases) {
    // The bounds may come in falling order, as in {5, -3}, so they are sorted before comparing.
    const float lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
    // Summed in double, because adding up draws near FLT_MAX would overflow a float.
    double sum = 0.0;
    for (int i = 0; i < kDraws; ++i) {
      const float x = random.Range(c.a, c.b);
      ASSERT_GE(x, lo) << c.a << ".." << c.b;
      ASSERT_LE(x, hi) << c.a << ".." << c.b;
      sum += x;
    }
    // The tolerance is 2% of the width: for {-3, 5} the mean must be 1 within 0.16. The width is
    // taken in double, since FLT_MAX - -FLT_MAX doesn't fit in a float.
    EXPECT_NEAR(sum / kDraws, (double{lo} + hi) / 2.0, (double{hi} - lo) * 0.02)
        << c.a << ".." << c.b;
  }
}

TEST(Random, FloatRangeReachesBothBoundsOfANarrowRange) {
  // Neighbouring floats with nothing between them, so a draw can only be one bound or the other.
  const float a = 1.0f, b = std::nextafter(1.0f, 2.0f);
  Random random(3);
  bool sawA = false, sawB = false;
  for (int i = 0; i < 1000; ++i) {
    const float x = random.Range(a, b);
    sawA |= x == a;
    sawB |= x == b;
  }
  EXPECT_TRUE(sawA);
  EXPECT_TRUE(sawB);
}

TEST(Random, FloatRangeWithEqualBoundsGivesThatBound) {
  Random random(3);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(random.Range(1.0f, 1.0f), 1.0f);
}

TEST(Random, UnitFloatIncludesBothEnds) {
  EXPECT_EQ(UnitFloatFromBits(0u), 0.0f);
  EXPECT_EQ(UnitFloatFromBits(0xFFFFFFFFu), 1.0f);
  // 256 below the largest input, the result must not round up to 1.
  EXPECT_LT(UnitFloatFromBits(0xFFFFFEFFu), 1.0f);
}

TEST(Random, ValueIsWithinZeroAndOneAndAveragesAHalf) {
  Random random(5);
  double sum = 0.0;
  for (int i = 0; i < kDraws; ++i) {
    const float v = random.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    sum += v;
  }
  EXPECT_NEAR(sum / kDraws, 0.5, 0.01);
}

// Takes the generator by reference, so each call moves it on by eight draws and a second call
// continues the sequence.
std::vector<int> Draws(Random& random) {
  std::vector<int> draws;
  for (int i = 0; i < 8; ++i) draws.push_back(random.Range(0, 1000));
  return draws;
}

TEST(Random, IsTheSameSequenceOnEveryPlatform) {
  // A seeded game must play out the same everywhere; changing these changes every one of them.
  Random random(2024);
  EXPECT_EQ(Draws(random), (std::vector<int>{129, 319, 784, 31, 738, 720, 835, 77}));
}

TEST(Random, SameSeedRepeatsAndOtherSeedsDiffer) {
  Random first(42), second(42), other(43);
  const std::vector<int> firstDraws = Draws(first);
  EXPECT_EQ(Draws(second), firstDraws);
  EXPECT_NE(Draws(other), firstDraws);
}

TEST(Random, SeedRestartsTheSequence) {
  Random fresh(42);
  Random reused(1);
  // Moves the generator away from its start, so that Seed has to undo both the old seed and the
  // progress made.
  Draws(reused);
  reused.Seed(42);
  EXPECT_EQ(Draws(reused), Draws(fresh));
}

TEST(Random, InsideUnitSphereFillsTheBallEvenly) {
  Random random(9);
  Vec3 sum{0.0f};
  int withinHalfRadius = 0;
  for (int i = 0; i < kDraws; ++i) {
    const Vec3 p = random.InsideUnitSphere();
    // The small allowance covers rounding in the length of a point on the surface.
    ASSERT_LE(glm::length(p), 1.0f + 1e-6f);
    sum += p;
    withinHalfRadius += glm::length(p) <= 0.5f;
  }
  const Vec3 mean = sum / static_cast<float>(kDraws);
  // An even ball is centred on the origin, so the mean shows a lean towards one side of an axis.
  EXPECT_NEAR(mean.x, 0.0f, 0.02f);
  EXPECT_NEAR(mean.y, 0.0f, 0.02f);
  EXPECT_NEAR(mean.z, 0.0f, 0.02f);
  // Uniform in volume, an eighth lies within half the radius; uniform in radius would be half.
  EXPECT_NEAR(static_cast<double>(withinHalfRadius) / kDraws, 0.125, 0.01);
}

}  // namespace
}  // namespace larkspin
