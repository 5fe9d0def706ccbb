#include "app/desktop/hud/font_atlas.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <iterator>
#include <vector>

#include <fmt/format.h>
#include <stb_truetype.h>

namespace larkspin {

struct FontAtlas::FontFile {
  std::vector<unsigned char> bytes;
  stbtt_fontinfo info{};
};

namespace {

// Each glyph carries its own dark rim, which keeps light text readable over the bright shop floor,
// so that a text is one quad a glyph: the glyph as if drawn over four dark copies of itself,
// this many texels of the bake out along the diagonals, each half opaque.
constexpr int kRimTexels = 4;
constexpr float kRimOpacity = 0.5f;
constexpr float kRimShade[3] = {0.05f, 0.05f, 0.08f};
// A glyph's quad holds its rim and a ring of clear texels beyond, where the rim has faded out.
constexpr int kGlyphMargin = kRimTexels + 1;
// Room between glyphs for both their margins: quads meet on clear texels, so that the scaled-down
// levels of the texture do not bleed neighbours.
constexpr int kGlyphPadding = 2 * kGlyphMargin;
// A font's header and table directory alone take more than this.
constexpr std::size_t kSmallestFont = 64;

constexpr char32_t kLowFirst = 32;
constexpr int kLowCount = 127 - 32;
constexpr char32_t kHighFirst = 160;
constexpr int kHighCount = 256 - 160;
constexpr std::size_t kBakedCount = kLowCount + kHighCount;

}  // namespace

FontAtlas::FontAtlas() : file_(std::make_unique<FontFile>()) {}
FontAtlas::FontAtlas(FontAtlas&&) noexcept = default;
FontAtlas& FontAtlas::operator=(FontAtlas&&) noexcept = default;
FontAtlas::~FontAtlas() = default;

std::variant<FontAtlas, std::string> FontAtlas::Bake(const std::string& fontPath, float pixelHeight,
                                                     AtlasImage& image, TexelRect region) {
  FontAtlas font;
  std::ifstream in(fontPath, std::ios::binary);
  if (!in)
    return fmt::format("font {}: cannot open it; expected the DejaVu Sans Bold TrueType font "
                       "(install fonts-dejavu-core)", fontPath);
  font.file_->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  const unsigned char* data = font.file_->bytes.data();
  // The rasteriser trusts its input, so a file that does not start like a font goes no further.
  const int offset = font.file_->bytes.size() < kSmallestFont ? -1 : stbtt_GetFontOffsetForIndex(data, 0);
  if (offset < 0 || !stbtt_InitFont(&font.file_->info, data, offset))
    return fmt::format("font {}: not a TrueType font; expected the DejaVu Sans Bold TrueType font "
                       "(install fonts-dejavu-core)", fontPath);

  // The glyphs are packed inside the region's edge by their margin.
  const int width = region.Width() - 2 * kGlyphMargin;
  const int height = region.Height() - 2 * kGlyphMargin;
  std::vector<unsigned char> coverage(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  std::array<stbtt_packedchar, kLowCount> low{};
  std::array<stbtt_packedchar, kHighCount> high{};
  stbtt_pack_range ranges[2] = {};
  ranges[0].font_size = pixelHeight;
  ranges[0].first_unicode_codepoint_in_range = static_cast<int>(kLowFirst);
  ranges[0].num_chars = kLowCount;
  ranges[0].chardata_for_range = low.data();
  ranges[1].font_size = pixelHeight;
  ranges[1].first_unicode_codepoint_in_range = static_cast<int>(kHighFirst);
  ranges[1].num_chars = kHighCount;
  ranges[1].chardata_for_range = high.data();

  stbtt_pack_context pack;
  if (!stbtt_PackBegin(&pack, coverage.data(), width, height, 0, kGlyphPadding, nullptr))
    return fmt::format("font {}: cannot start baking it", fontPath);
  const int packed = stbtt_PackFontRanges(&pack, data, 0, ranges, 2);
  stbtt_PackEnd(&pack);
  if (!packed)
    return fmt::format("font {}: the Latin-1 glyphs at {} px do not fit a {} x {} atlas region", fontPath,
                       pixelHeight, width, height);

  // The bake's rows run top down; the atlas keeps GL's order, bottom row first. Each texel is the
  // glyph, white, over its rim, premultiplied.
  const auto covered = [&](int x, int row) {
    if (x < 0 || x >= width || row < 0 || row >= height) return 0.0f;
    return static_cast<float>(coverage[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                                       static_cast<std::size_t>(x)]) /
           255.0f;
  };
  const auto byte = [](float value) { return static_cast<std::uint8_t>(std::lround(value * 255.0f)); };
  for (int row = -kGlyphMargin; row < height + kGlyphMargin; ++row) {
    for (int x = -kGlyphMargin; x < width + kGlyphMargin; ++x) {
      float clear = 1.0f;
      for (const int dy : {-kRimTexels, kRimTexels})
        for (const int dx : {-kRimTexels, kRimTexels}) clear *= 1.0f - kRimOpacity * covered(x + dx, row + dy);
      const float rim = 1.0f - clear;
      const float fill = covered(x, row);
      std::uint8_t* texel = image.Texel(region.x0 + kGlyphMargin + x, region.y1 - 1 - kGlyphMargin - row);
      for (int channel = 0; channel < 3; ++channel) texel[channel] = byte(fill + (1.0f - fill) * rim * kRimShade[channel]);
      texel[3] = byte(fill + (1.0f - fill) * rim);
    }
  }

  auto store = [&](char32_t codepoint, const stbtt_packedchar& c) {
    Glyph& glyph = font.glyphs_[codepoint - kFirst];
    const auto margin = static_cast<float>(kGlyphMargin);
    glyph.left = c.xoff - margin;
    glyph.right = c.xoff2 + margin;
    glyph.top = -c.yoff + margin;
    glyph.bottom = -c.yoff2 - margin;
    glyph.advance = c.xadvance;
    glyph.visible = c.x1 > c.x0 && c.y1 > c.y0;
    // The packed box, moved in from the region's edge, and grown by the margin on every side.
    const TexelRect texels{region.x0 + c.x0, region.y1 - 2 * kGlyphMargin - c.y1, region.x0 + 2 * kGlyphMargin + c.x1,
                           region.y1 - c.y0};
    glyph.uv = image.Uv(texels);
  };
  for (int i = 0; i < kLowCount; ++i) store(kLowFirst + static_cast<char32_t>(i), low[static_cast<std::size_t>(i)]);
  for (int i = 0; i < kHighCount; ++i) store(kHighFirst + static_cast<char32_t>(i), high[static_cast<std::size_t>(i)]);

  int ascent = 0;
  int descent = 0;
  int lineGap = 0;
  stbtt_GetFontVMetrics(&font.file_->info, &ascent, &descent, &lineGap);
  const float scale = stbtt_ScaleForPixelHeight(&font.file_->info, pixelHeight);
  font.bakeSize_ = pixelHeight;
  font.ascent_ = static_cast<float>(ascent) * scale;
  font.descent_ = static_cast<float>(descent) * scale;
  font.lineGap_ = static_cast<float>(lineGap) * scale;
  font.kerning_.assign(kBakedCount * kBakedCount, std::numeric_limits<float>::quiet_NaN());
  return font;
}

bool FontAtlas::Covers(char32_t codepoint) const {
  return (codepoint >= kLowFirst && codepoint < kLowFirst + kLowCount) ||
         (codepoint >= kHighFirst && codepoint < kHighFirst + kHighCount);
}

const Glyph& FontAtlas::Find(char32_t codepoint) const { return glyphs_[(Covers(codepoint) ? codepoint : U'?') - kFirst]; }

std::size_t FontAtlas::BakedIndex(char32_t codepoint) {
  return codepoint < kHighFirst ? codepoint - kLowFirst : codepoint - kHighFirst + kLowCount;
}

float FontAtlas::Kerning(char32_t left, char32_t right) const {
  if (!Covers(left)) left = U'?';
  if (!Covers(right)) right = U'?';
  float& known = kerning_[BakedIndex(left) * kBakedCount + BakedIndex(right)];
  if (std::isnan(known)) {
    const float scale = stbtt_ScaleForPixelHeight(&file_->info, bakeSize_);
    known = static_cast<float>(
                stbtt_GetCodepointKernAdvance(&file_->info, static_cast<int>(left), static_cast<int>(right))) *
            scale;
  }
  return known;
}

}  // namespace larkspin
