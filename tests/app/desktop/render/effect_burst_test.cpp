// The game's effects are bursts of particles that fly out from the effect's object and fade.

#include "app/desktop/render/effect_burst.h"

#include <gtest/gtest.h>

namespace larkspin {
namespace {

// Names are matched whole and with their case, so "sparks" and "Sparks(Clone)" find no style. An
// effect object that is renamed loses its burst.
TEST(EffectBurstTest, TheGamesFiveEffectsHaveBurstsAndOtherObjectsNone) {
  for (const char* name :
       {"Sparks", "Laser", "3D_Dead_02_Edited", "DollarbillBlast", "SmokeExplosionWhite"}) {
    const std::optional<BurstStyle> style = BurstStyleOf(name);
    ASSERT_TRUE(style.has_value()) << name;
    EXPECT_GT(style->particles, 0) << name;
    EXPECT_GT(style->lifetime, 0.0f) << name;
  }
  for (const char* name : {"", "sparks", "Sparks(Clone)", "Money", "Stone1"}) {
    EXPECT_FALSE(BurstStyleOf(name).has_value()) << name;
  }
}

// At age zero each particle sits exactly on the centre at full alpha; a fifth of the way through
// its life it has moved and begun to fade.
TEST(EffectBurstTest, ParticlesLeaveTheCentreInDifferentDirectionsAndFadeOut) {
  const BurstStyle style = *BurstStyleOf("Sparks");
  for (int i = 0; i < style.particles; ++i) {
    const BurstParticle born = ParticleAt(style, i, 0.0f);
    EXPECT_EQ(born.offset, Vec3(0.0f));
    EXPECT_FLOAT_EQ(born.alpha, 1.0f);
  }
  const float soon = style.lifetime * 0.2f;
  const Vec3 first = ParticleAt(style, 0, soon).offset;
  const Vec3 second = ParticleAt(style, 1, soon).offset;
  EXPECT_GT(glm::length(first), 0.05f);
  // Height is left out, so two particles that differ only in how high they fly would fail.
  EXPECT_GT(glm::length(Vec3(first.x, 0, first.z) - Vec3(second.x, 0, second.z)), 0.05f);

  const BurstParticle old = ParticleAt(style, 0, style.lifetime * 0.99f);
  EXPECT_LT(old.alpha, 0.05f);
  EXPECT_LT(ParticleAt(style, 0, soon).alpha, 1.0f);
}

// Ages of 1.3, 2.3 and 3.3 lifetimes must look like 0.3. The tolerance leaves room for float
// rounding when the age is wrapped.
TEST(EffectBurstTest, AMachinesEffectThatStaysShowsBurstAfterBurst) {
  const BurstStyle style = *BurstStyleOf("Laser");
  ASSERT_TRUE(style.repeats);
  const float age = style.lifetime * 0.3f;
  for (int round = 1; round <= 3; ++round) {
    const float later = age + static_cast<float>(round) * style.lifetime;
    EXPECT_NEAR(ParticleAt(style, 2, later).alpha, ParticleAt(style, 2, age).alpha, 1e-3f);
  }
}

// Alpha must be exactly zero from the very end of the lifetime on. The age of 1.5 lifetimes
// matters most: a repeating burst would be halfway through its second round there and still
// visible.
TEST(EffectBurstTest, ABlastBurstsOnceHoweverLongItsObjectStaysOn) {
  for (const char* name : {"DollarbillBlast", "SmokeExplosionWhite", "3D_Dead_02_Edited"}) {
    const BurstStyle style = *BurstStyleOf(name);
    EXPECT_GT(ParticleAt(style, 0, style.lifetime * 0.5f).alpha, 0.0f) << name;
    for (float later : {1.0f, 1.5f, 7.0f}) {
      EXPECT_EQ(ParticleAt(style, 0, style.lifetime * later).alpha, 0.0f) << name << " at " << later;
    }
  }
}

TEST(EffectBurstTest, FlatBurstsSpreadAlongTheFloor) {
  const BurstStyle style = *BurstStyleOf("3D_Dead_02_Edited");
  ASSERT_TRUE(style.flat);
  const BurstParticle particle = ParticleAt(style, 3, style.lifetime * 0.5f);
  // Spread over the floor has to be more than three times the height, whether the particle is
  // above or below the centre.
  EXPECT_GT(glm::length(Vec2(particle.offset.x, particle.offset.z)), 3.0f * std::abs(particle.offset.y));
}

}  // namespace
}  // namespace larkspin
