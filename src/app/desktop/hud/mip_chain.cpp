#include "app/desktop/hud/mip_chain.h"

#include <algorithm>
#include <cstdint>

namespace larkspin {

namespace {

// Rounded half up, each pair along a row first, then the two rows: the order and the rounding of
// Mesa's software renderer sampling halfway between four texels, so that the game's picture is
// the one its own mipmap generation gave, pixel for pixel.
int Mean(int a, int b) { return (a + b + 1) / 2; }

AtlasImage Halved(const AtlasImage& above) {
  AtlasImage level(std::max(1, above.width / 2), std::max(1, above.height / 2));
  const auto at = [&above](int x, int y) {
    return above.rgba.data() + (static_cast<std::size_t>(std::min(y, above.height - 1)) *
                                    static_cast<std::size_t>(above.width) +
                                static_cast<std::size_t>(std::min(x, above.width - 1))) * 4u;
  };
  for (int y = 0; y < level.height; ++y) {
    for (int x = 0; x < level.width; ++x) {
      const std::uint8_t* a = at(2 * x, 2 * y);
      const std::uint8_t* b = at(2 * x + 1, 2 * y);
      const std::uint8_t* c = at(2 * x, 2 * y + 1);
      const std::uint8_t* d = at(2 * x + 1, 2 * y + 1);
      std::uint8_t* out = level.Texel(x, y);
      for (int channel = 0; channel < 4; ++channel) {
        const int lower = Mean(a[channel], b[channel]);
        const int upper = Mean(c[channel], d[channel]);
        out[channel] = static_cast<std::uint8_t>(Mean(lower, upper));
      }
    }
  }
  return level;
}

}  // namespace

std::vector<AtlasImage> MipChain(const AtlasImage& base, int count) {
  std::vector<AtlasImage> levels;
  levels.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (int level = 0; level < count; ++level) levels.push_back(Halved(level == 0 ? base : levels.back()));
  return levels;
}

}  // namespace larkspin
