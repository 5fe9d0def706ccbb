#pragma once
// The game's short effects (sparks off a cutter, the laser, a machine's impact, the blast of
// notes when a customer pays, the smoke when something is unlocked) are pooled objects that the
// game shows for a moment. Each is drawn as a burst of small cubes that fly out from the object
// and fade; the machines' sparks and laser burst again and again while their object is active,
// the others once, however long the game leaves their object on.

#include <optional>
#include <string_view>

#include "platform/core/math.h"

namespace larkspin {

struct BurstStyle {
  int particles = 10;
  // Seconds one particle lives; the burst starts again after it.
  float lifetime = 0.6f;
  // Metres per second outward and upward at the start.
  float outwardSpeed = 2.0f;
  float upwardSpeed = 1.0f;
  // Metres per second squared, downward.
  float gravity = 6.0f;
  // Edge of a cube in metres at the start and at the end of its life.
  float startSize = 0.08f;
  float endSize = 0.02f;
  // Particles leave along the floor only (a ring) instead of all around.
  bool flat = false;
  // A new round starts when one is over, for as long as the effect shows.
  bool repeats = false;
};

// The style of an effect by the pool name its object carries; none for other objects.
std::optional<BurstStyle> BurstStyleOf(std::string_view objectName);

struct BurstParticle {
  Vec3 offset{0.0f};
  float size = 0.0f;
  // 1 when born, 0 when gone.
  float alpha = 0.0f;
};

// Particle `index` of a burst that has been showing for `age` seconds; all particles of a round
// leave together. A burst that does not repeat is gone (alpha 0) after its lifetime.
BurstParticle ParticleAt(const BurstStyle& style, int index, float age);

}  // namespace larkspin
