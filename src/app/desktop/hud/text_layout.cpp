/*
 * Places a text's glyphs as screen quads, with y up. LayOutText centres the block of lines in the
 * box, then takes each line in turn, measures it with LineWidth to find its start and moves a pen
 * along it. Both walk the code points with the same substitution and kerning, and must stay alike
 * or aligned lines drift.
 */
#include "app/desktop/hud/text_layout.h"

#include <cmath>

#include "app/desktop/hud/font_atlas.h"
#include "app/desktop/hud/utf8.h"

namespace larkspin {

namespace {

// Malformed UTF-8 arrives here as the replacement character and becomes '?' too if the font lacks
// it.
char32_t Drawn(const FontAtlas& font, char32_t codepoint) { return font.Covers(codepoint) ? codepoint : U'?'; }

std::size_t LineCount(std::string_view text) {
  std::size_t lines = 1;
  for (char c : text)
    if (c == '\n') ++lines;
  return lines;
}

}  // namespace

float LineWidth(const FontAtlas& font, std::string_view line, float pixelSize) {
  const float scale = pixelSize / font.BakeSize();
  float pen = 0.0f;
  char32_t previous = 0;
  for (std::size_t i = 0; i < line.size();) {
    const char32_t drawn = Drawn(font, NextCodepoint(line, i));
    if (previous) pen += font.Kerning(previous, drawn);
    pen += font.Find(drawn).advance;
    previous = drawn;
  }
  return pen * scale;
}

void LayOutText(const FontAtlas& font, std::string_view text, float pixelSize, const UiRect& box,
                TextAlignment alignment, std::vector<GlyphQuad>& out) {
  if (text.empty() || pixelSize <= 0.0f) return;
  const float scale = pixelSize / font.BakeSize();
  const float ascent = font.Ascent() * scale;
  const float lineHeight = (font.Ascent() - font.Descent() + font.LineGap()) * scale;
  // No gap follows the last line. With ascent 15, descent -5 and gap 2, two lines take 2 * 22 - 2
  // = 42 pixels; in a box from 0 to 100 the first baseline is 50 + 21 - 15 = 56.
  const float blockHeight = static_cast<float>(LineCount(text)) * lineHeight - font.LineGap() * scale;
  // Whole pixels for the baseline and the line starts keep small text crisp.
  float baseline = std::round(box.y + box.height * 0.5f + blockHeight * 0.5f - ascent);

  std::size_t lineStart = 0;
  // The <= lets a trailing '\n' produce a last empty line, matching LineCount.
  while (lineStart <= text.size()) {
    std::size_t lineEnd = text.find('\n', lineStart);
    if (lineEnd == std::string_view::npos) lineEnd = text.size();
    const std::string_view line = text.substr(lineStart, lineEnd - lineStart);

    const float width = LineWidth(font, line, pixelSize);
    float pen = box.x;
    if (alignment == TextAlignment::Center) pen = box.x + (box.width - width) * 0.5f;
    if (alignment == TextAlignment::Right) pen = box.x + box.width - width;
    pen = std::round(pen);

    char32_t previous = 0;
    for (std::size_t i = 0; i < line.size();) {
      const char32_t drawn = Drawn(font, NextCodepoint(line, i));
      if (previous) pen += font.Kerning(previous, drawn) * scale;
      const Glyph& glyph = font.Find(drawn);
      if (glyph.visible)
        out.push_back({pen + glyph.left * scale, baseline + glyph.bottom * scale, pen + glyph.right * scale,
                       baseline + glyph.top * scale, glyph.uv});
      pen += glyph.advance * scale;
      previous = drawn;
    }
    baseline -= lineHeight;
    lineStart = lineEnd + 1;
  }
}

}  // namespace larkspin
