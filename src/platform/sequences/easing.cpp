/*
 * Computes each curve in closed form from t alone, with no state kept between calls. Ease answers
 * the two ends first, so the formulas work on a t strictly between 0 and 1, then picks one by
 * type. The in-out curves change formula at t = 0.5, where both halves give 0.5.
 */
#include "platform/sequences/easing.h"

#include <cmath>

#include "platform/core/math.h"

namespace larkspin {
namespace {

constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
// One wave takes 3 units of 10t, which is 0.3 of the tween.
constexpr float kElastic = 2.0f * kPi / 3.0f;
constexpr float kElasticInOut = 2.0f * kPi / 4.5f;

// Four parabolas that meet at height 1, at t = 1/2.75, 2/2.75 and 2.5/2.75. For t = 0.5 the second
// applies: t becomes about -0.0455, and 7.5625 * 0.00207 + 0.75 is about 0.766.
float BounceOut(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float Pow2(float exponent) { return std::exp2(exponent); }

}  // namespace

float Ease(EaseType type, float t) {
  // The ends are exact for every curve, whatever rounding the formulas would give there.
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  // Lies between -1 and 0, so out curves add odd powers and subtract even ones: at t = 0.5 cubic
  // out gives -0.125 + 1 = 0.875 and quartic out 1 - 0.0625 = 0.9375.
  const float u = t - 1.0f;
  switch (type) {
    case EaseType::QuadraticOut: return t * (2.0f - t);
    case EaseType::QuadraticIn: return t * t;
    case EaseType::QuadraticInOut: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * u * u;
    case EaseType::CubicIn: return t * t * t;
    case EaseType::CubicOut: return u * u * u + 1.0f;
    case EaseType::CubicInOut: return t < 0.5f ? 4.0f * t * t * t : 4.0f * u * u * u + 1.0f;
    case EaseType::QuarticIn: return t * t * t * t;
    case EaseType::QuarticOut: return 1.0f - u * u * u * u;
    case EaseType::QuarticInOut: return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - 8.0f * u * u * u * u;
    case EaseType::QuinticIn: return t * t * t * t * t;
    case EaseType::QuinticOut: return 1.0f + u * u * u * u * u;
    case EaseType::QuinticInOut:
      return t < 0.5f ? 16.0f * t * t * t * t * t : 1.0f + 16.0f * u * u * u * u * u;
    case EaseType::SineIn: return 1.0f - std::cos(t * kPi / 2.0f);
    case EaseType::SineOut: return std::sin(t * kPi / 2.0f);
    case EaseType::SineInOut: return (1.0f - std::cos(t * kPi)) / 2.0f;
    case EaseType::ExponentialIn: return Pow2(10.0f * t - 10.0f);
    case EaseType::ExponentialOut: return 1.0f - Pow2(-10.0f * t);
    case EaseType::ExponentialInOut:
      return t < 0.5f ? Pow2(20.0f * t - 10.0f) / 2.0f : (2.0f - Pow2(10.0f - 20.0f * t)) / 2.0f;
    case EaseType::CircularIn: return 1.0f - std::sqrt(1.0f - t * t);
    case EaseType::CircularOut: return std::sqrt(1.0f - u * u);
    // Each half keeps its root's argument from going negative: 4t² stays below 1, and 4u² is at
    // most 1.
    case EaseType::CircularInOut:
      return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                      : (std::sqrt(1.0f - 4.0f * u * u) + 1.0f) / 2.0f;
    // The out curve mirrored: time and result are both counted from the far end.
    case EaseType::BounceIn: return 1.0f - BounceOut(1.0f - t);
    case EaseType::BounceOut: return BounceOut(t);
    case EaseType::BounceInOut:
      return t < 0.5f ? (1.0f - BounceOut(1.0f - 2.0f * t)) / 2.0f
                      : (1.0f + BounceOut(2.0f * t - 1.0f)) / 2.0f;
    case EaseType::BackIn: return t * t * ((kBack + 1.0f) * t - kBack);
    case EaseType::BackOut: return 1.0f + u * u * ((kBack + 1.0f) * u + kBack);
    case EaseType::BackInOut: {
      // s runs from 0 to 1 over the first half, r from -1 to 0 over the second.
      const float s = 2.0f * t;
      const float r = 2.0f * t - 2.0f;
      return t < 0.5f ? s * s * ((kBackInOut + 1.0f) * s - kBackInOut) / 2.0f
                      : (r * r * ((kBackInOut + 1.0f) * r + kBackInOut) + 2.0f) / 2.0f;
    }
    case EaseType::ElasticIn: return -Pow2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElastic);
    case EaseType::ElasticOut: return Pow2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * kElastic) + 1.0f;
    case EaseType::ElasticInOut: {
      // At t = 0.5 this is sin(-π/2) = -1, which makes both halves meet at 0.5.
      const float wave = std::sin((20.0f * t - 11.125f) * kElasticInOut);
      return t < 0.5f ? -Pow2(20.0f * t - 10.0f) * wave / 2.0f
                      : Pow2(10.0f - 20.0f * t) * wave / 2.0f + 1.0f;
    }
    case EaseType::Spring: return 1.0f + u * u * u * std::cos(3.0f * kPi * t);
    // u is negative, so the minus sign makes the first swing go ahead: t = 1/12 gives 0.083 +
    // 0.458, about 0.54.
    case EaseType::Shake: return t - 0.5f * u * std::sin(6.0f * kPi * t);
    // First crosses the target at t = 1/8, where 1 - 8t is zero.
    case EaseType::Punch: return 1.0f - u * u * u * u * (1.0f - 8.0f * t);
    case EaseType::None:
    case EaseType::Linear:
      break;
  }
  return t;
}

}  // namespace larkspin
