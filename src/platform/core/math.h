#pragma once
// The game's vector and rotation types and the one Euler-angle convention used everywhere.
//
// Space is left-handed with y up and z forward. Euler angles are degrees and are applied
// z first, then x, then y (q = qy * qx * qz), so a designer's (pitch, yaw, roll) reads naturally:
// yaw 90 turns forward (0, 0, 1) into right (1, 0, 0).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace larkspin {

using Vec3 = glm::vec3;
using Vec2 = glm::vec2;
using Vec4 = glm::vec4;
// Linear RGBA in [0, 1].
using Color = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

inline const Vec3 kForward{0.0f, 0.0f, 1.0f};
inline const Vec3 kUp{0.0f, 1.0f, 0.0f};
inline const Vec3 kRight{1.0f, 0.0f, 0.0f};

Quat IdentityQuat();
// Degrees, applied z, then x, then y.
Quat EulerToQuat(Vec3 degrees);
// Each angle in [0, 360). At a pitch of +-90 degrees the roll is folded into the yaw.
Vec3 QuatToEuler(Quat q);
Quat AngleAxis(float degrees, Vec3 axis);

// Shortest-arc spherical interpolation; t is clamped to [0, 1].
Quat Slerp(Quat a, Quat b, float t);
// Normalised linear blend along the shortest arc; cheaper than Slerp for small steps.
Quat NLerp(Quat a, Quat b, float t);
// A rotation whose forward is `forward` and whose up is as close to `up` as possible.
Quat LookRotation(Vec3 forward, Vec3 up = kUp);
// Angle between two rotations in degrees.
float AngleBetween(Quat a, Quat b);

// Yaw in degrees of a direction on the floor: atan2(x, z), 0 along +z, 90 along +x.
float YawOfDirection(Vec3 direction);
// Yaw in degrees from the two stick axes, the same atan2(x, y) mapping.
float YawFromAxes(float x, float y);
// Forward direction of a yaw in degrees.
Vec3 DirectionOfYaw(float yawDegrees);

float Lerp(float a, float b, float t);
Vec3 Lerp(Vec3 a, Vec3 b, float t);
float Clamp01(float v);
// Moves `current` towards `target` by at most `maxDelta`.
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta);
float Distance(Vec3 a, Vec3 b);

}  // namespace larkspin
