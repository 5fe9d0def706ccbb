#pragma once
// The sprites the HUD knows by name, painted in code into cells of the atlas at start-up. An
// Image names one of them; an Image without a sprite is a flat rectangle of its colour. Sprites
// are white or coloured, and the Image's colour tints them.

#include <string_view>
#include <vector>

#include "app/desktop/hud/atlas_image.h"

namespace larkspin {

namespace sprite_names {
inline constexpr std::string_view kCashIcon = "cash-icon";
inline constexpr std::string_view kCoinIcon = "coin-icon";
inline constexpr std::string_view kGearIcon = "gear-icon";
inline constexpr std::string_view kCloseIcon = "close-icon";
inline constexpr std::string_view kSwitchOn = "switch-on";
inline constexpr std::string_view kSwitchOff = "switch-off";
inline constexpr std::string_view kDiamondIcon = "diamond-icon";
inline constexpr std::string_view kRingIcon = "ring-icon";
inline constexpr std::string_view kCrownIcon = "crown-icon";
inline constexpr std::string_view kStoneIcon = "stone-icon";
// Pads: take items here, leave them here.
inline constexpr std::string_view kPickUpIcon = "pickup-icon";
inline constexpr std::string_view kDropIcon = "drop-icon";
// The guide's arrow, pointing down.
inline constexpr std::string_view kArrow = "arrow";
// Rounded plates that keep their corners at any size.
inline constexpr std::string_view kPanel = "panel";
inline constexpr std::string_view kButton = "button";
inline constexpr std::string_view kJoystickBase = "joystick-base";
inline constexpr std::string_view kJoystickKnob = "joystick-knob";
}  // namespace sprite_names

struct Sprite {
  std::string_view name;
  UvRect uv;
  // For plates: the share of the sprite's width (and height) on each side that holds a corner
  // and is not stretched; 0 stretches the whole sprite.
  float sliceShare = 0.0f;
};

class SpriteSheet {
 public:
  static constexpr int kCellTexels = 128;

  // Paints every sprite into `area` of `image`, in rows of cells.
  SpriteSheet(AtlasImage& image, TexelRect area);

  // None for a name the sheet does not know.
  const Sprite* Find(std::string_view name) const;
  // Flat white: tinted, it is a plain rectangle.
  const Sprite& Plain() const { return plain_; }
  const std::vector<Sprite>& All() const { return sprites_; }

 private:
  std::vector<Sprite> sprites_;
  Sprite plain_;
};

}  // namespace larkspin
