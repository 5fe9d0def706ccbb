#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <numeric>

#include "app/desktop/hud/mip_chain.h"
#include "shared_atlas.h"

namespace larkspin {
namespace {

// One channel of a 2 x 2 block, bottom row first (x0 y0, x1 y0, x0 y1, x1 y1), and the texel
// it becomes one level down.
struct BlockCase {
  std::array<std::uint8_t, 4> block;
  std::uint8_t expected;
};

// Halves rounded up, the bottom pair, the top pair, then the two: a quarter rounds up to one,
// as Mesa's software renderer makes it.
const BlockCase kBlocks[] = {
    {{10, 10, 10, 10}, 10},    {{0, 255, 0, 255}, 128},   {{0, 0, 0, 1}, 1},
    {{1, 0, 0, 0}, 1},         {{3, 0, 0, 0}, 1},         {{255, 255, 255, 254}, 255},
    {{200, 100, 50, 25}, 94},  {{0, 0, 255, 255}, 128},
};

TEST(MipChainTest, EachTexelIsTheRoundedMeanOfItsBlockInItsOwnChannel) {
  for (const BlockCase& c : kBlocks) {
    for (int channel = 0; channel < 4; ++channel) {
      AtlasImage image(2, 2);
      for (int i = 0; i < 4; ++i) image.Texel(i % 2, i / 2)[channel] = c.block[static_cast<std::size_t>(i)];
      const std::vector<AtlasImage> levels = MipChain(image, 1);
      ASSERT_EQ(levels.size(), 1u);
      ASSERT_EQ(levels[0].width, 1);
      ASSERT_EQ(levels[0].height, 1);
      for (int other = 0; other < 4; ++other) {
        EXPECT_EQ(levels[0].rgba[static_cast<std::size_t>(other)], other == channel ? c.expected : 0)
            << "block " << int(c.block[0]) << ' ' << int(c.block[1]) << ' ' << int(c.block[2]) << ' '
            << int(c.block[3]) << ", channel " << channel << ", read in channel " << other;
      }
    }
  }
}

TEST(MipChainTest, BlocksKeepTheirPlaceAlongRowsAndColumns) {
  // 4 x 4, each 2 x 2 block one value: 10 20 in the bottom row of blocks, 30 40 above.
  AtlasImage image(4, 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) image.Texel(x, y)[0] = static_cast<std::uint8_t>(10 * (1 + x / 2 + 2 * (y / 2)));
  }
  AtlasImage level = MipChain(image, 1).at(0);
  ASSERT_EQ(level.width, 2);
  ASSERT_EQ(level.height, 2);
  EXPECT_EQ(level.Texel(0, 0)[0], 10);
  EXPECT_EQ(level.Texel(1, 0)[0], 20);
  EXPECT_EQ(level.Texel(0, 1)[0], 30);
  EXPECT_EQ(level.Texel(1, 1)[0], 40);
}

TEST(MipChainTest, LevelsHalveRoundingDownAndStopAtOneTexel) {
  struct SizeCase {
    int width, height, count;
    std::vector<std::array<int, 2>> sizes;
  };
  const SizeCase cases[] = {
      {1024, 1024, 3, {{512, 512}, {256, 256}, {128, 128}}},
      {5, 3, 3, {{2, 1}, {1, 1}, {1, 1}}},
      {8, 1, 2, {{4, 1}, {2, 1}}},
      {4, 4, 0, {}},
  };
  for (const SizeCase& c : cases) {
    const std::vector<AtlasImage> levels = MipChain(AtlasImage(c.width, c.height), c.count);
    ASSERT_EQ(levels.size(), c.sizes.size()) << c.width << " x " << c.height;
    for (std::size_t i = 0; i < levels.size(); ++i) {
      EXPECT_EQ(levels[i].width, c.sizes[i][0]) << c.width << " x " << c.height << ", level " << i + 1;
      EXPECT_EQ(levels[i].height, c.sizes[i][1]) << c.width << " x " << c.height << ", level " << i + 1;
      EXPECT_EQ(levels[i].rgba.size(), static_cast<std::size_t>(c.sizes[i][0] * c.sizes[i][1] * 4));
    }
  }
}

TEST(MipChainTest, ALevelOneTexelHighAveragesThatRowWithItself) {
  // 2 x 1: 0 and 255 side by side; then 1 x 2: 0 below 255.
  AtlasImage wide(2, 1);
  wide.Texel(1, 0)[3] = 255;
  EXPECT_EQ(MipChain(wide, 1).at(0).rgba[3], 128);
  AtlasImage tall(1, 2);
  tall.Texel(0, 1)[3] = 255;
  EXPECT_EQ(MipChain(tall, 1).at(0).rgba[3], 128);
}

std::uint64_t Coverage(const AtlasImage& image) {
  std::uint64_t sum = 0;
  for (std::size_t i = 3; i < image.rgba.size(); i += 4) sum += image.rgba[i];
  return sum;
}

TEST(MipChainTest, TheHudAtlasCarriesThreeSmallerLevelsOfWhatWasPaintedIntoIt) {
  const HudAtlas& atlas = test::SharedAtlas();
  const std::vector<AtlasImage>& levels = atlas.MipLevels();
  ASSERT_EQ(levels.size(), 3u);
  // The glyphs and sprites cover the same share of each level: a level made before the painting,
  // or from another image, would not.
  double texels = static_cast<double>(atlas.Image().width) * atlas.Image().height;
  const double share = static_cast<double>(Coverage(atlas.Image())) / texels;
  ASSERT_GT(share, 0.0);
  for (std::size_t i = 0; i < levels.size(); ++i) {
    EXPECT_EQ(levels[i].width, 512 >> i);
    texels /= 4.0;
    EXPECT_NEAR(static_cast<double>(Coverage(levels[i])) / texels, share, share * 0.02) << "level " << i + 1;
  }
}

}  // namespace
}  // namespace larkspin
