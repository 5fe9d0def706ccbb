/*
 * Reads the shared HUD atlas's pixels back to check its sprites: each has paint, none overlap,
 * colours are premultiplied and cells keep a clear border. TexelsOf turns a sprite's UVs into
 * texel bounds and TexelAt reads the bytes there, so the checks rest on what was painted. The
 * atlas is built on first use and read-only, so the tests can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/desktop/hud/sprite_sheet.h"
#include "app/desktop/hud/shared_atlas.h"

namespace larkspin {
namespace {

using namespace sprite_names;

// The border test expects one painted cell for each name here plus the plain sprite's, so a sprite
// added to the sheet must be listed here too.
const std::string_view kEveryName[] = {kCashIcon,    kCoinIcon,  kGearIcon,  kCloseIcon, kSwitchOn,
                                       kSwitchOff,   kDiamondIcon, kRingIcon, kCrownIcon, kPanel,
                                       kButton,      kJoystickBase, kJoystickKnob, kStoneIcon, kPickUpIcon,
                                       kDropIcon,    kArrow};

struct TexelSpan {
  int x0, y0, x1, y1;
};

// Rounding undoes float error: a product of 63.999 becomes 64, where truncation would give 63 and
// shift the span. x1 and y1 are used as exclusive ends.
TexelSpan TexelsOf(const UvRect& uv) {
  const auto size = static_cast<float>(HudAtlas::kSize);
  return {static_cast<int>(std::lround(uv.u0 * size)), static_cast<int>(std::lround(uv.v0 * size)),
          static_cast<int>(std::lround(uv.u1 * size)), static_cast<int>(std::lround(uv.v1 * size))};
}

// Texel (x, y) starts at byte (y * width + x) * 4, and byte 3 of it is alpha. Both coordinates
// must lie inside the image.
const std::uint8_t* TexelAt(int x, int y) {
  const AtlasImage& image = test::SharedAtlas().Image();
  return image.rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4u;
}

TEST(SpriteSheetTest, EveryNamedSpriteHasPaintedTexelsOfItsOwn) {
  const SpriteSheet& sheet = test::SharedAtlas().Sprites();
  std::vector<TexelSpan> spans;
  for (std::string_view name : kEveryName) {
    const Sprite* sprite = sheet.Find(name);
    ASSERT_NE(sprite, nullptr) << name;
    const TexelSpan span = TexelsOf(sprite->uv);
    ASSERT_GT(span.x1, span.x0) << name;
    ASSERT_GT(span.y1, span.y0) << name;
    int opaque = 0;
    for (int y = span.y0; y < span.y1; ++y)
      for (int x = span.x0; x < span.x1; ++x) opaque += TexelAt(x, y)[3] > 200;
    // A 100 by 100 span needs more than 500 nearly opaque texels.
    EXPECT_GT(opaque, (span.x1 - span.x0) * (span.y1 - span.y0) / 20) << name << " is nearly empty";
    for (const TexelSpan& other : spans)
      EXPECT_TRUE(span.x1 <= other.x0 || other.x1 <= span.x0 || span.y1 <= other.y0 || other.y1 <= span.y0)
          << name << " overlaps another sprite";
    spans.push_back(span);
  }
  EXPECT_EQ(sheet.Find("no-such-sprite"), nullptr);
  EXPECT_EQ(sheet.Find(""), nullptr);
}

TEST(SpriteSheetTest, TheWholeAtlasIsPremultiplied) {
  const AtlasImage& image = test::SharedAtlas().Image();
  std::size_t wrong = 0;
  // Colour already multiplied by alpha can't exceed it: a texel of (200, 0, 0, 100) would add one
  // to the count.
  for (std::size_t i = 0; i < image.rgba.size(); i += 4)
    for (std::size_t c = 0; c < 3; ++c) wrong += image.rgba[i + c] > image.rgba[i + 3];
  EXPECT_EQ(wrong, 0u);
}

TEST(SpriteSheetTest, ThePlainSpriteSamplesOpaqueWhite) {
  const Sprite& plain = test::SharedAtlas().Sprites().Plain();
  EXPECT_EQ(plain.uv.u0, plain.uv.u1);
  const TexelSpan at = TexelsOf(plain.uv);
  // The four texels a linear filter would blend around the sample point.
  for (int dy : {-1, 0})
    for (int dx : {-1, 0})
      for (int c = 0; c < 4; ++c) EXPECT_EQ(TexelAt(at.x0 + dx, at.y0 + dy)[c], 255);
}

TEST(SpriteSheetTest, EveryCellHasAClearEdgeSoFilteringNeverBleedsSpritesTogether) {
  constexpr int cell = SpriteSheet::kCellTexels;
  constexpr int edge = 2;
  int painted = 0;
  int onEdges = 0;
  for (int row = 0; row < HudAtlas::kSpriteRows; ++row)
    for (int column = 0; column < HudAtlas::kSize / cell; ++column) {
      bool paintedInside = false;
      for (int y = 0; y < cell; ++y)
        for (int x = 0; x < cell; ++x) {
          const bool covered = TexelAt(column * cell + x, row * cell + y)[3] > 0;
          const bool onEdge = x < edge || y < edge || x >= cell - edge || y >= cell - edge;
          onEdges += covered && onEdge;
          paintedInside = paintedInside || covered;
        }
      painted += paintedInside;
    }
  EXPECT_EQ(onEdges, 0);
  EXPECT_EQ(painted, static_cast<int>(std::size(kEveryName)) + 1);  // every sprite and the plain one
}

// Averages the x of the near-white texels as a share of the sprite's width: with a span from 200
// to 300, white centred on 275 gives 0.75. The result is -1 when no texel is white enough.
float KnobCentreShare(std::string_view name) {
  const TexelSpan span = TexelsOf(test::SharedAtlas().Sprites().Find(name)->uv);
  double sum = 0.0;
  int count = 0;
  for (int y = span.y0; y < span.y1; ++y)
    for (int x = span.x0; x < span.x1; ++x) {
      const std::uint8_t* t = TexelAt(x, y);
      if (t[0] > 245 && t[1] > 245 && t[2] > 245) {
        sum += x;
        ++count;
      }
    }
  return count ? static_cast<float>((sum / count - span.x0) / (span.x1 - span.x0)) : -1.0f;
}

TEST(SpriteSheetTest, TheSwitchesShowTheirStateByTheKnobsSide) {
  EXPECT_GT(KnobCentreShare(kSwitchOn), 0.6f);
  const float off = KnobCentreShare(kSwitchOff);
  // The -1 for no knob would pass the upper limit below, so it is ruled out first.
  EXPECT_GE(off, 0.0f);
  EXPECT_LT(off, 0.4f);
  // Wide sprites keep their shape: the switch shows a two-to-one part of its cell.
  const UvRect uv = test::SharedAtlas().Sprites().Find(kSwitchOn)->uv;
  // Both axes divide by the same atlas size, so the UV ratio is also the texel ratio.
  EXPECT_NEAR((uv.u1 - uv.u0) / (uv.v1 - uv.v0), 2.0f, 0.05f);
}

TEST(SpriteSheetTest, OnlyPlatesAreSlicedSoIconsScaleAsAWhole) {
  for (std::string_view name : kEveryName) {
    const bool plate = name == kPanel || name == kButton;
    const float share = test::SharedAtlas().Sprites().Find(name)->sliceShare;
    EXPECT_EQ(share > 0.0f, plate) << name;
    EXPECT_LT(share, 0.5f) << name;
  }
}

}  // namespace
}  // namespace larkspin
