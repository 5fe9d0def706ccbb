/*
 * Checks the table of synthesised clips by making each recipe's samples and measuring them. One
 * helper finds the peak of a stretch of time, and the tests use it for loudness, silent ends and
 * repeated making at other rates and lengths. The last test walks the shop's scene file and
 * matches the sound manager's clips to recipes by name and length.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "app/desktop/audio/clip_recipes.h"

namespace larkspin {
namespace {

// Times are cut down to whole sample indices: at 44100 the window from 0 to 0.0001 s gives 4.41,
// so samples 0 to 3. The end is held to the clip's size, and a window with no samples in it
// returns 0, which passes any upper bound.
float LoudestIn(const SynthClip& clip, float from, float to) {
  const auto rate = static_cast<float>(clip.sampleRate);
  const auto first = static_cast<std::size_t>(from * rate);
  const auto last = std::min(clip.samples.size(), static_cast<std::size_t>(to * rate));
  float loudest = 0.0f;
  for (std::size_t i = first; i < last; ++i) loudest = std::max(loudest, std::abs(clip.samples[i]));
  return loudest;
}

TEST(ClipRecipesTest, EveryClipLastsItsTimeStaysInRangeAndStartsAndEndsSilently) {
  for (const int rate : {44100, 48000}) {
    for (const ClipRecipe& recipe : ClipRecipes()) {
      const SynthClip clip = recipe.make(recipe.seconds, rate);
      SCOPED_TRACE(std::string(recipe.name) + " at " + std::to_string(rate));
      EXPECT_EQ(clip.sampleRate, rate);
      // One sample of slack, since a length in seconds need not come to a whole number of samples.
      EXPECT_NEAR(clip.Seconds(), recipe.seconds, 1.0f / static_cast<float>(rate));
      const float peak = LoudestIn(clip, 0.0f, recipe.seconds);
      EXPECT_LE(peak, 1.0f);
      EXPECT_GT(peak, 0.3f);  // heard over the machines
      // No click at either end: a clip swells in from silence over its first moments and has
      // died away over its last two milliseconds.
      EXPECT_LT(std::abs(clip.samples.front()), 1e-3f);
      EXPECT_LT(LoudestIn(clip, 0.0f, 0.0001f), 0.1f);
      EXPECT_LT(LoudestIn(clip, recipe.seconds - 0.002f, recipe.seconds), 0.05f);
      EXPECT_TRUE(std::all_of(clip.samples.begin(), clip.samples.end(), [](float s) { return std::isfinite(s); }));
    }
  }
}

// The samples are compared exactly, so a recipe with noise in it must draw the same noise on each
// call.
TEST(ClipRecipesTest, ClipsAreTheSameEveryTimeTheyAreMade) {
  for (const ClipRecipe& recipe : ClipRecipes())
    EXPECT_EQ(recipe.make(recipe.seconds, 44100).samples, recipe.make(recipe.seconds, 44100).samples) << recipe.name;
}

TEST(ClipRecipesTest, ALongerClipIsTheSameSoundHeldLonger) {
  for (const ClipRecipe& recipe : ClipRecipes()) {
    // Twice the length moves the end, so a fade tied to the recipe's usual length would leave the
    // new last two milliseconds loud.
    const SynthClip clip = recipe.make(recipe.seconds * 2.0f, 22050);
    EXPECT_NEAR(clip.Seconds(), recipe.seconds * 2.0f, 1e-3f) << recipe.name;
    EXPECT_LT(LoudestIn(clip, recipe.seconds * 2.0f - 0.002f, recipe.seconds * 2.0f), 0.05f) << recipe.name;
  }
}

// The source is silent exactly when the scene's clip lengths say, so each clip the shop's sound
// manager names must be made here with that length.
TEST(ClipRecipesTest, EveryClipOfTheShopsSoundManagerIsMadeWithItsLength) {
  std::ifstream in(std::filesystem::path(LARKSPIN_ASSETS_DIR) / "scenes" / "shop.json");
  ASSERT_TRUE(in);
  const nlohmann::json shop = nlohmann::json::parse(in);
  int clips = 0;
  // A std::function, because the lambda has to call itself by name. A failed ASSERT inside it
  // leaves only the current call, and the walk goes on with the callers' other children.
  std::function<void(const nlohmann::json&)> visit = [&](const nlohmann::json& value) {
    if (value.is_object() && value.value("type", "") == "SoundManager") {
      for (auto field = value.begin(); field != value.end(); ++field) {
        if (!field->is_object() || !field->contains("name")) continue;
        const std::string name = (*field)["name"];
        const float seconds = (*field).value("seconds", 0.0f);
        const auto recipes = ClipRecipes();
        const auto recipe = std::find_if(recipes.begin(), recipes.end(), [&](const ClipRecipe& r) { return r.name == name; });
        ASSERT_NE(recipe, recipes.end()) << field.key() << " names '" << name << "', which no recipe makes";
        EXPECT_FLOAT_EQ(recipe->seconds, seconds) << name;
        ++clips;
      }
    }
    if (value.is_structured())
      for (const auto& child : value) visit(child);
  };
  visit(shop);
  // Without the count, a walk that met no sound manager would pass with nothing compared.
  EXPECT_EQ(clips, 8);

  // The search above takes the first recipe of a name, so a second one with the same name would
  // not be found.
  std::set<std::string_view> names;
  for (const ClipRecipe& recipe : ClipRecipes()) EXPECT_TRUE(names.insert(recipe.name).second) << recipe.name;
}

}  // namespace
}  // namespace larkspin
