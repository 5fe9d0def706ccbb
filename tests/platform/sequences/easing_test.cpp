/*
 * Checks the easing function against a table of single points, each giving a curve, an input and
 * the value expected there. One test walks the table, so a new point needs just a new row. Values
 * outside the enum are in the table too and must come back unchanged, as for a linear ease.
 */
#include <gtest/gtest.h>

#include "platform/sequences/easing.h"

namespace larkspin {
namespace {

struct EasePoint {
  // Out curves mirror In curves: CubicOut at 0.5 is 1 - 0.125 = 0.875. For the polynomial families
  // InOut at 0.25 is half of In at 0.5, as QuadraticInOut gives 0.25 / 2 = 0.125. The Back and
  // Elastic rows do not follow that halving, so their InOut values cannot be derived from the In
  // rows.
  EaseType type;
  float t;
  // May lie outside 0 to 1: BackIn dips to -0.0876975 at 0.5 and Punch reaches 1.33614 at 0.3.
  float expected;
};

// Worked by hand from each family's formula.
constexpr EasePoint kPoints[] = {
    {EaseType::None, 0.25f, 0.25f},
    {EaseType::Linear, 0.7f, 0.7f},
    {EaseType::QuadraticOut, 0.5f, 0.75f},
    {EaseType::QuadraticIn, 0.5f, 0.25f},
    {EaseType::QuadraticInOut, 0.25f, 0.125f},
    {EaseType::QuadraticInOut, 0.75f, 0.875f},
    {EaseType::CubicIn, 0.5f, 0.125f},
    {EaseType::CubicOut, 0.5f, 0.875f},
    {EaseType::CubicInOut, 0.25f, 0.0625f},
    {EaseType::CubicInOut, 0.75f, 0.9375f},
    {EaseType::QuarticIn, 0.5f, 0.0625f},
    {EaseType::QuarticOut, 0.5f, 0.9375f},
    {EaseType::QuarticInOut, 0.25f, 0.03125f},
    {EaseType::QuarticInOut, 0.75f, 0.96875f},
    {EaseType::QuinticIn, 0.5f, 0.03125f},
    {EaseType::QuinticOut, 0.5f, 0.96875f},
    {EaseType::QuinticInOut, 0.25f, 0.015625f},
    {EaseType::QuinticInOut, 0.75f, 0.984375f},
    {EaseType::SineIn, 0.5f, 0.2928932f},      // 1 - cos 45°
    {EaseType::SineOut, 0.5f, 0.7071068f},     // sin 45°
    {EaseType::SineInOut, 0.25f, 0.1464466f},  // (1 - cos 45°) / 2
    {EaseType::SineInOut, 0.5f, 0.5f},
    {EaseType::ExponentialIn, 0.5f, 0.03125f},  // 2^-5
    {EaseType::ExponentialOut, 0.5f, 0.96875f},
    {EaseType::ExponentialInOut, 0.25f, 0.015625f},
    {EaseType::ExponentialInOut, 0.75f, 0.984375f},
    {EaseType::CircularIn, 0.6f, 0.2f},  // 1 - sqrt(1 - 0.36)
    {EaseType::CircularOut, 0.4f, 0.8f},
    {EaseType::CircularInOut, 0.25f, 0.0669873f},  // (1 - sqrt 0.75) / 2
    {EaseType::CircularInOut, 0.75f, 0.9330127f},
    {EaseType::BounceOut, 0.2f, 0.3025f},       // first arc: 7.5625 t²
    {EaseType::BounceOut, 0.5f, 0.765625f},     // second arc, 1/64 above 0.75
    {EaseType::BounceOut, 0.9f, 0.988125f},     // third arc
    {EaseType::BounceIn, 0.5f, 0.234375f},
    {EaseType::BounceInOut, 0.25f, 0.1171875f},
    {EaseType::BounceInOut, 0.75f, 0.8828125f},
    {EaseType::BackIn, 0.5f, -0.0876975f},  // dips below the start
    {EaseType::BackOut, 0.5f, 1.0876975f},  // overshoots the target
    {EaseType::BackInOut, 0.25f, -0.0996818f},
    {EaseType::BackInOut, 0.75f, 1.0996818f},
    {EaseType::ElasticIn, 0.5f, -0.015625f},  // -2^-5 sin 30°
    {EaseType::ElasticOut, 0.5f, 1.015625f},
    {EaseType::ElasticInOut, 0.25f, 0.0119694f},  // 2^-5 sin 50° / 2
    {EaseType::ElasticInOut, 0.75f, 0.9880306f},
    {EaseType::Spring, 1.0f / 3.0f, 1.2962963f},  // 1 + 8/27
    {EaseType::Spring, 0.5f, 1.0f},
    {EaseType::Spring, 2.0f / 3.0f, 0.9629630f},  // 1 - 1/27
    {EaseType::Shake, 1.0f / 12.0f, 0.5416667f},  // 1/12 + 11/24
    {EaseType::Shake, 0.25f, -0.125f},
    {EaseType::Shake, 0.5f, 0.5f},
    {EaseType::Punch, 0.125f, 1.0f},
    {EaseType::Punch, 0.3f, 1.33614f},  // the peak: 1 + 0.7^4 * 1.4
    {EaseType::Punch, 0.5f, 1.1875f},
    {static_cast<EaseType>(35), 0.3f, 0.3f},  // off the list: linear
    {static_cast<EaseType>(-1), 0.8f, 0.8f},
};

TEST(EasingTest, EachFamilyMatchesItsHandWorkedValues) {
  for (const EasePoint& point : kPoints) {
    // Identifies the failing row, since every row goes through the same check; the ease is printed
    // as its enum number.
    SCOPED_TRACE(testing::Message() << "ease " << static_cast<int>(point.type) << " at " << point.t);
    // Some expected values are rounded to about seven decimals, and the tolerance covers that and
    // float rounding.
    EXPECT_NEAR(Ease(point.type, point.t), point.expected, 2e-6f);
  }
}

}  // namespace
}  // namespace larkspin
