/*
 * Splits one square image at a single height, glyphs above and sprites below, and returns the
 * font's error before any sprite sheet is made.
 */
#include "app/desktop/hud/hud_atlas.h"

namespace larkspin {

std::variant<HudAtlas, std::string> HudAtlas::Build(const std::string& fontPath) {
  AtlasImage image(kSize, kSize);
  const int spriteTop = kSpriteRows * SpriteSheet::kCellTexels;
  // Sprites stop just short of this row, so no texel is shared.
  auto font = FontAtlas::Bake(fontPath, kFontBakePixels, image, {0, spriteTop, kSize, kSize});
  if (auto* error = std::get_if<std::string>(&font)) return std::move(*error);
  SpriteSheet sprites(image, {0, 0, kSize, spriteTop});
  return HudAtlas(std::move(image), std::move(std::get<FontAtlas>(font)), std::move(sprites));
}

}  // namespace larkspin
