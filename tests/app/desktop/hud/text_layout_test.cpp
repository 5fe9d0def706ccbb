/*
 * Checks LineWidth and LayOutText with the shared atlas's font: advances, kerning, alignment, line
 * breaks, spaces and characters shown as question marks. Lay runs the layout into a fresh list of
 * quads, and BoundsOf reduces quads to the rectangle around them, which the tests compare with the
 * box they asked for. Expected positions come from LineWidth, the box or a second layout rather
 * than from stored glyph metrics.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/desktop/hud/font_atlas.h"
#include "app/desktop/hud/text_layout.h"
#include "app/desktop/hud/shared_atlas.h"

namespace larkspin {
namespace {

// Starts inside out so that the first quad replaces all four sides; with no quads it stays that
// way, x0 above x1.
struct Bounds {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};

Bounds BoundsOf(const std::vector<GlyphQuad>& quads) {
  Bounds b;
  for (const GlyphQuad& q : quads) {
    b.x0 = std::min(b.x0, q.x0);
    b.y0 = std::min(b.y0, q.y0);
    b.x1 = std::max(b.x1, q.x1);
    b.y1 = std::max(b.y1, q.y1);
  }
  return b;
}

std::vector<GlyphQuad> Lay(std::string_view text, float size, UiRect box, TextAlignment alignment) {
  std::vector<GlyphQuad> quads;
  LayOutText(test::SharedAtlas().Font(), text, size, box, alignment, quads);
  return quads;
}

const FontAtlas& Font() { return test::SharedAtlas().Font(); }

TEST(TextLayoutTest, EveryDigitHasTheSameAdvanceSoCountersDoNotWobble) {
  const float width = LineWidth(Font(), "0000", 40.0f);
  for (const char* number : {"1111", "1234", "7777", "9081"}) EXPECT_NEAR(LineWidth(Font(), number, 40.0f), width, 1e-3) << number;
}

TEST(TextLayoutTest, WidthGrowsInProportionToThePixelSize) {
  const float small = LineWidth(Font(), "Larkspin 75", 24.0f);
  EXPECT_GT(small, 24.0f * 3);
  // Three times the size must give three times the width, which advances rounded to whole pixels
  // at each size could break.
  EXPECT_NEAR(LineWidth(Font(), "Larkspin 75", 72.0f), small * 3.0f, 1e-2);
}

TEST(TextLayoutTest, KerningPullsPairsThatLeaveAGapTogether) {
  const float pair = LineWidth(Font(), "AV", 64.0f);
  // Measured alone, neither letter has a neighbour, so this sum holds no kerning.
  const float apart = LineWidth(Font(), "A", 64.0f) + LineWidth(Font(), "V", 64.0f);
  EXPECT_LT(pair, apart - 1.0f);
}

// The font remembers each pair's kerning once looked up; a pair must never get another's.
TEST(TextLayoutTest, EveryPairKeepsItsOwnKerningWhenMeasuredAgain) {
  // The list has pairs sharing their first letter (AV and AA), the same letters reversed (AV and
  // VA), and characters of two or three UTF-8 bytes.
  const char* const texts[] = {"AV", "AA", "VA", "To", "Tu", "\xc3\x80V", "V\xc3\xa9", "A\xe2\x82\xacV", "Larkspin Jewels"};
  std::vector<float> first;
  for (const char* text : texts) first.push_back(LineWidth(Font(), text, 64.0f));
  // Going backwards makes the lookups follow different ones than in the first pass. The index
  // drops inside the condition, so the body sees size - 1 down to 0.
  for (std::size_t i = std::size(texts); i-- > 0;) EXPECT_EQ(LineWidth(Font(), texts[i], 64.0f), first[i]) << texts[i];
  // "AA" has no kerning while "AV" has: a cache keyed by one letter would give them the same.
  EXPECT_NEAR(first[1], 2.0f * LineWidth(Font(), "A", 64.0f), 1e-3);
  EXPECT_LT(first[0], first[1] - 1.0f);
}

TEST(TextLayoutTest, AlignmentPlacesTheLineInItsBox) {
  const UiRect box{100, 200, 400, 80};
  const float width = LineWidth(Font(), "Play", 48.0f);
  struct Case {
    TextAlignment alignment;
    float penStart;
  };
  for (const Case c : {Case{TextAlignment::Left, 100}, Case{TextAlignment::Center, 300 - width / 2},
                       Case{TextAlignment::Right, 500 - width}}) {
    const Bounds b = BoundsOf(Lay("Play", 48.0f, box, c.alignment));
    // Glyph boxes sit within a few pixels of the pen's span (side bearings).
    EXPECT_NEAR(b.x0, c.penStart, 0.1f * 48.0f) << static_cast<int>(c.alignment);
    EXPECT_NEAR(b.x1, c.penStart + width, 0.1f * 48.0f) << static_cast<int>(c.alignment);
  }
}

TEST(TextLayoutTest, TextOverflowingItsBoxStaysCentredOnIt) {
  const Bounds b = BoundsOf(Lay("Larkspin", 96.0f, {490, 910, 100, 100}, TextAlignment::Center));
  EXPECT_LT(b.x0, 490);
  EXPECT_GT(b.x1, 590);
  EXPECT_NEAR((b.x0 + b.x1) / 2, 540, 4.0f);
}

TEST(TextLayoutTest, TheLinesOfABlockStraddleTheBoxCentre) {
  const UiRect box{0, 0, 600, 600};
  const auto one = Lay("MAX", 50.0f, box, TextAlignment::Center);
  const auto two = Lay("MAX\nMAX", 50.0f, box, TextAlignment::Center);
  ASSERT_EQ(two.size(), 2 * one.size());
  // The newline adds no quad, and quads come in text order, so the first three are the upper line.
  const std::vector<GlyphQuad> upper(two.begin(), two.begin() + 3);
  const std::vector<GlyphQuad> lower(two.begin() + 3, two.end());
  const Bounds top = BoundsOf(upper);
  const Bounds bottom = BoundsOf(lower);
  EXPECT_GT(top.y0, bottom.y1);  // the first line is above the second
  // The block's top and bottom edges average to the box's middle, within 7.5 pixels.
  EXPECT_NEAR((top.y1 + bottom.y0) / 2, 300, 0.15f * 50.0f);
  EXPECT_NEAR(top.x0, bottom.x0, 1e-3);
  // The single line is centred too: its caps straddle the middle.
  const Bounds single = BoundsOf(one);
  EXPECT_LT(single.y0, 300);
  EXPECT_GT(single.y1, 300);
}

TEST(TextLayoutTest, MovingTheBoxMovesTheGlyphsByWholePixels) {
  const auto here = Lay("12/20", 37.0f, {10.0f, 10.0f, 120.0f, 50.0f}, TextAlignment::Center);
  const auto there = Lay("12/20", 37.0f, {110.0f, 60.0f, 120.0f, 50.0f}, TextAlignment::Center);
  ASSERT_EQ(here.size(), there.size());
  // A whole-pixel move leaves the fraction of each position unchanged, so these distances hold
  // even if glyphs are snapped to pixels.
  for (std::size_t i = 0; i < here.size(); ++i) {
    EXPECT_NEAR(there[i].x0 - here[i].x0, 100.0f, 1e-3);
    EXPECT_NEAR(there[i].y0 - here[i].y0, 50.0f, 1e-3);
  }
}

TEST(TextLayoutTest, SpacesAdvanceButDrawNothing) {
  EXPECT_TRUE(Lay("   ", 30.0f, {0, 0, 100, 40}, TextAlignment::Left).empty());
  EXPECT_GT(LineWidth(Font(), "   ", 30.0f), 0.0f);
  EXPECT_TRUE(Lay("", 30.0f, {0, 0, 100, 40}, TextAlignment::Left).empty());
  EXPECT_EQ(Lay("a b", 30.0f, {0, 0, 100, 40}, TextAlignment::Left).size(), 2u);
}

TEST(TextLayoutTest, LatinOneLettersHaveTheirOwnGlyphsAndOthersShowAsQuestionMarks) {
  // Two UTF-8 bytes, U+00E9, that must come out as a single quad.
  const auto accented = Lay("\xC3\xA9", 40.0f, {0, 0, 100, 100}, TextAlignment::Left);
  const auto plain = Lay("e", 40.0f, {0, 0, 100, 100}, TextAlignment::Left);
  ASSERT_EQ(accented.size(), 1u);
  ASSERT_EQ(plain.size(), 1u);
  EXPECT_NE(accented[0].uv.u0, plain[0].uv.u0);
  EXPECT_GT(accented[0].y1, plain[0].y1);  // the accent rises above the letter

  // U+65E5 and U+20AC take three bytes each and must give two quads, one for each character and
  // not for each byte.
  const auto foreign = Lay("\xE6\x97\xA5\xE2\x82\xAC", 40.0f, {0, 0, 100, 100}, TextAlignment::Left);
  const auto questions = Lay("??", 40.0f, {0, 0, 100, 100}, TextAlignment::Left);
  ASSERT_EQ(foreign.size(), questions.size());
  for (std::size_t i = 0; i < foreign.size(); ++i) {
    EXPECT_EQ(foreign[i].uv.u0, questions[i].uv.u0);
    EXPECT_EQ(foreign[i].x0, questions[i].x0);
  }
}

}  // namespace
}  // namespace larkspin
