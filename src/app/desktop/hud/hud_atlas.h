#pragma once
// Everything the HUD draws from, in one texture so that a frame is one draw call: the baked font
// in the upper part, the painted sprites below it.

#include <string>
#include <variant>
#include <vector>

#include "app/desktop/hud/atlas_image.h"
#include "app/desktop/hud/font_atlas.h"
#include "app/desktop/hud/mip_chain.h"
#include "app/desktop/hud/sprite_sheet.h"

namespace larkspin {

class HudAtlas {
 public:
  static constexpr int kSize = 1024;
  static constexpr int kSpriteRows = 3;
  // Large enough that the biggest HUD texts are drawn near their baked size.
  static constexpr float kFontBakePixels = 80.0f;
  // Small text is drawn from the bake scaled down; deeper levels would blend neighbouring glyphs.
  static constexpr int kMipLevels = 3;

  static std::variant<HudAtlas, std::string> Build(const std::string& fontPath);

  const AtlasImage& Image() const { return image_; }
  // Levels 1 to kMipLevels of the texture, made from Image().
  const std::vector<AtlasImage>& MipLevels() const { return mipLevels_; }
  const FontAtlas& Font() const { return font_; }
  const SpriteSheet& Sprites() const { return sprites_; }

 private:
  HudAtlas(AtlasImage image, FontAtlas font, SpriteSheet sprites)
      : image_(std::move(image)),
        mipLevels_(MipChain(image_, kMipLevels)),
        font_(std::move(font)),
        sprites_(std::move(sprites)) {}

  AtlasImage image_;
  std::vector<AtlasImage> mipLevels_;
  FontAtlas font_;
  SpriteSheet sprites_;
};

}  // namespace larkspin
