#pragma once
// The HUD texture's smaller levels, made on the CPU: each texel the mean of the 2 x 2 texels
// above it, the box filter GL's own mipmap generation uses. Mesa's software
// renderer takes a fifth of a second to make them itself, with the first frame waiting on it;
// here they are made with the atlas, away from the main thread.

#include <vector>

#include "app/desktop/hud/atlas_image.h"

namespace larkspin {

// Levels 1 to `count` below `base`: each half the size of the one above, rounded down, at least
// one texel (a level one texel wide or high averages that texel with itself).
std::vector<AtlasImage> MipChain(const AtlasImage& base, int count);

}  // namespace larkspin
