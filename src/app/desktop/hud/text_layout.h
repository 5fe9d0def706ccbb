#pragma once
// Where the glyphs of a text go on screen: lines split at '\n', each line aligned left, centred or
// right in its box, the block of lines centred vertically. Sizes are screen pixels; the font's
// bake is scaled to the asked pixel height. Text may overflow its box; it is never wrapped.

#include <string_view>
#include <vector>

#include "app/desktop/hud/atlas_image.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_node.h"

namespace larkspin {

class FontAtlas;

struct GlyphQuad {
  float x0 = 0.0f;
  float y0 = 0.0f;
  float x1 = 0.0f;
  float y1 = 0.0f;
  UvRect uv;
};

// The pen's travel over one line (no '\n' in it) at `pixelSize`, kerning included.
float LineWidth(const FontAtlas& font, std::string_view line, float pixelSize);

// Appends the quads of `text`'s visible glyphs to `out` (whose capacity is reused).
void LayOutText(const FontAtlas& font, std::string_view text, float pixelSize, const UiRect& box,
                TextAlignment alignment, std::vector<GlyphQuad>& out);

}  // namespace larkspin
