#pragma once
// One TrueType font baked once, at one pixel height, into a region of the HUD atlas: the printable
// Latin-1 characters with their metrics, each white with a dark rim that keeps it readable over
// the bright shop floor. Text of any size is drawn from this bake, scaled;
// characters outside the bake are drawn as '?'.

#include <array>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "app/desktop/hud/atlas_image.h"

namespace larkspin {

// The HUD's font: bold, so that counters and labels read over the 3D scene.
inline constexpr const char* kHudFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// A glyph's box relative to the pen on the baseline, y up, in pixels of the bake, with the dark rim
// baked around it.
struct Glyph {
  float left = 0.0f;
  float bottom = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float advance = 0.0f;
  UvRect uv;
  bool visible = false;  // a space has an advance but nothing to draw
};

class FontAtlas {
 public:
  static constexpr char32_t kFirst = 32;
  static constexpr char32_t kLast = 255;

  // Reads the font file and bakes it into `region` of `image`. The error names the file and what
  // was expected of it.
  static std::variant<FontAtlas, std::string> Bake(const std::string& fontPath, float pixelHeight,
                                                   AtlasImage& image, TexelRect region);

  FontAtlas(FontAtlas&&) noexcept;
  FontAtlas& operator=(FontAtlas&&) noexcept;
  ~FontAtlas();

  float BakeSize() const { return bakeSize_; }
  // Above the baseline (positive) and below it (negative), in pixels of the bake.
  float Ascent() const { return ascent_; }
  float Descent() const { return descent_; }
  float LineGap() const { return lineGap_; }

  bool Covers(char32_t codepoint) const;
  // The glyph for `codepoint`, or the one for '?' when the bake lacks it.
  const Glyph& Find(char32_t codepoint) const;
  // The pen's extra move between two neighbours (usually zero or negative), in pixels of the bake.
  // Each pair is looked up in the font once and remembered: the HUD measures its texts every frame.
  float Kerning(char32_t left, char32_t right) const;

 private:
  struct FontFile;
  FontAtlas();
  // The place of a covered codepoint among the baked ones.
  static std::size_t BakedIndex(char32_t codepoint);

  std::unique_ptr<FontFile> file_;
  std::array<Glyph, kLast - kFirst + 1> glyphs_{};
  // Per pair of baked codepoints, their kerning once it has been looked up; NaN before.
  mutable std::vector<float> kerning_;
  float bakeSize_ = 0.0f;
  float ascent_ = 0.0f;
  float descent_ = 0.0f;
  float lineGap_ = 0.0f;
};

}  // namespace larkspin
