/*
 * Converts between quaternions, Euler degrees, yaws and directions, and blends and steps values.
 * Angles are degrees at the interface and radians inside. Slerp, NLerp and AngleBetween allow for
 * q and -q being the same rotation, by flipping one input or dropping the sign.
 */
#include "platform/core/math.h"

#include <algorithm>
#include <cmath>

namespace larkspin {

namespace {

float WrapDegrees360(float degrees) {
  // fmod keeps the sign of its input: -90 stays -90 and then becomes 270, while 725 gives 5.
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  // fmod of a value just below 0 can round up to exactly 360.
  return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

Quat IdentityQuat() { return Quat(1.0f, 0.0f, 0.0f, 0.0f); }

Quat AngleAxis(float degrees, Vec3 axis) {
  return glm::angleAxis(degrees * kDegToRad, glm::normalize(axis));
}

Quat EulerToQuat(Vec3 degrees) {
  const Quat qx = glm::angleAxis(degrees.x * kDegToRad, kRight);
  const Quat qy = glm::angleAxis(degrees.y * kDegToRad, kUp);
  const Quat qz = glm::angleAxis(degrees.z * kDegToRad, kForward);
  return glm::normalize(qy * qx * qz);
}

Vec3 QuatToEuler(Quat q) {
  // R = Ry * Rx * Rz; glm matrices are indexed [column][row]. Worked in double: near a pitch of
  // +-90 degrees yaw and roll come from tiny entries, where float would lose a quarter degree.
  const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(q)));
  const double m12 = m[2][1];
  double x, y, z;
  if (std::abs(m12) < 1.0 - 1e-12) {
    x = std::asin(-m12);
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down, yaw and roll turn about the same axis and only their
    // combination is known: (90, 50, 20) comes back as about (90, 30, 0).
    x = m12 < 0.0 ? glm::half_pi<double>() : -glm::half_pi<double>();
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0;
  }
  const auto degrees = [](double radians) {
    return WrapDegrees360(static_cast<float>(glm::degrees(radians)));
  };
  return {degrees(x), degrees(y), degrees(z)};
}

Quat Slerp(Quat a, Quat b, float t) {
  t = Clamp01(t);
  if (glm::dot(a, b) < 0.0f) b = -b;
  return glm::normalize(glm::slerp(a, b, t));
}

Quat NLerp(Quat a, Quat b, float t) {
  t = Clamp01(t);
  // For unit inputs the flip keeps the blend's length above 0.7, so normalising never divides by
  // something near zero.
  if (glm::dot(a, b) < 0.0f) b = -b;
  return glm::normalize(Quat(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t,
                             a.z + (b.z - a.z) * t));
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  const float length = glm::length(forward);
  if (length < 1e-6f) return IdentityQuat();
  const Vec3 f = forward / length;
  Vec3 r = glm::cross(up, f);
  // With `up` parallel to forward the cross product vanishes and another axis stands in: forward
  // (0, 1, 0) with the default up takes kForward.
  if (glm::length(r) < 1e-6f) r = glm::cross(std::abs(f.y) < 0.9f ? kUp : kForward, f);
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

float AngleBetween(Quat a, Quat b) {
  // Rounding can lift the dot product just above 1, where acos gives NaN; hence the cap.
  const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  return 2.0f * std::acos(d) * kRadToDeg;
}

float YawOfDirection(Vec3 direction) { return std::atan2(direction.x, direction.z) * kRadToDeg; }

float YawFromAxes(float x, float y) { return std::atan2(x, y) * kRadToDeg; }

Vec3 DirectionOfYaw(float yawDegrees) {
  const float r = yawDegrees * kDegToRad;
  return {std::sin(r), 0.0f, std::cos(r)};
}

float Lerp(float a, float b, float t) { return a + (b - a) * t; }
Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
  const Vec3 delta = target - current;
  const float distance = glm::length(delta);
  // Returning the target itself prevents overshoot: from 0 to 10 by 3 gives 3, 6, 9, 10.
  if (distance <= maxDelta || distance < 1e-9f) return target;
  return current + delta / distance * maxDelta;
}

float Distance(Vec3 a, Vec3 b) { return glm::length(a - b); }

}  // namespace larkspin
