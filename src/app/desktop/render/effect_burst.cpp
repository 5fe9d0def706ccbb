/*
 * Computes the particles of an effect directly from its age, with no state kept between frames.
 * BurstStyleOf picks the numbers for an object's name, and ParticleAt turns them, an index and an
 * age into an offset, a size and an alpha, so the same input gives the same particle each time.
 */
#include "app/desktop/render/effect_burst.h"

#include <cmath>

namespace larkspin {

namespace {

// The golden angle spreads any number of directions evenly around the circle.
constexpr float kGoldenAngle = 2.39996323f;

}  // namespace

// The name must match exactly, case included.
std::optional<BurstStyle> BurstStyleOf(std::string_view objectName) {
  if (objectName == "Sparks") {
    return BurstStyle{.particles = 14, .lifetime = 0.5f, .outwardSpeed = 2.2f,
                      .upwardSpeed = 2.0f, .gravity = 9.0f, .startSize = 0.06f,
                      .endSize = 0.015f, .repeats = true};
  }
  if (objectName == "Laser") {
    // A negative upward speed sends the particles down, and without gravity they keep a constant
    // speed.
    return BurstStyle{.particles = 12, .lifetime = 0.4f, .outwardSpeed = 0.25f,
                      .upwardSpeed = -2.5f, .gravity = 0.0f, .startSize = 0.07f,
                      .endSize = 0.03f, .repeats = true};
  }
  if (objectName == "3D_Dead_02_Edited") {
    return BurstStyle{.particles = 12, .lifetime = 0.45f, .outwardSpeed = 2.5f,
                      .upwardSpeed = 0.3f, .gravity = 0.0f, .startSize = 0.09f,
                      .endSize = 0.03f, .flat = true};
  }
  if (objectName == "DollarbillBlast") {
    return BurstStyle{.particles = 12, .lifetime = 0.9f, .outwardSpeed = 1.6f,
                      .upwardSpeed = 3.0f, .gravity = 5.0f, .startSize = 0.12f,
                      .endSize = 0.08f};
  }
  if (objectName == "SmokeExplosionWhite") {
    // Negative gravity makes the smoke rise faster with time, while its cubes grow instead of
    // shrinking.
    return BurstStyle{.particles = 16, .lifetime = 1.0f, .outwardSpeed = 1.2f,
                      .upwardSpeed = 0.8f, .gravity = -0.5f, .startSize = 0.2f,
                      .endSize = 0.55f, .flat = true};
  }
  return std::nullopt;
}

BurstParticle ParticleAt(const BurstStyle& style, int index, float age) {
  // The default particle has size and alpha 0, so it does not show; this also keeps a zero
  // lifetime out of the divisions below.
  if (style.particles <= 0 || style.lifetime <= 0.0f || age < 0.0f) return {};
  if (!style.repeats && age >= style.lifetime) return {};
  // For a repeating style with lifetime 0.5, age 1.2 falls in the third round at t = 0.2, so life
  // is 0.4.
  const float t = std::fmod(age, style.lifetime);
  const float life = t / style.lifetime;

  const float heading = static_cast<float>(index) * kGoldenAngle;
  // Alternate steep and shallow paths, so that the burst has depth.
  const float rise = style.flat ? 0.0f : (index % 2 == 0 ? 1.0f : 0.45f);
  const Vec3 outward{std::sin(heading), 0.0f, std::cos(heading)};
  // The upward speed is scaled by 1.5 for even indices, 0.95 for odd ones and 0.5 for flat bursts.
  const Vec3 velocity = outward * style.outwardSpeed + Vec3(0.0f, style.upwardSpeed * (0.5f + rise), 0.0f);
  BurstParticle particle;
  particle.offset = velocity * t - Vec3(0.0f, 0.5f * style.gravity * t * t, 0.0f);
  particle.size = style.startSize + (style.endSize - style.startSize) * life;
  // Fades slowly at first: alpha is still 0.75 halfway through.
  particle.alpha = 1.0f - life * life;
  return particle;
}

}  // namespace larkspin
