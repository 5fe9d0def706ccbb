#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/desktop/hud/hud_atlas.h"
#include "app/desktop/hud/shared_atlas.h"

namespace larkspin {
namespace {

std::string BuildError(const std::string& fontPath) {
  auto built = HudAtlas::Build(fontPath);
  const auto* error = std::get_if<std::string>(&built);
  return error ? *error : std::string();
}

TEST(FontAtlasTest, AMissingOrBrokenFontIsReportedWithItsFileAndTheFix) {
  const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "larkspin_font_atlas_test";
  std::filesystem::create_directories(scratch);
  const std::string missing = (scratch / "DejaVuSans-Bold.ttf").string();
  std::filesystem::remove(missing);
  const std::string broken = (scratch / "broken.ttf").string();
  std::ofstream(broken) << "not a font at all";

  for (const std::string& path : {missing, broken}) {
    const std::string error = BuildError(path);
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find("install fonts-dejavu-core"), std::string::npos) << error;
  }
  EXPECT_NE(BuildError(missing).find("cannot open"), std::string::npos);
  EXPECT_NE(BuildError(broken).find("not a TrueType font"), std::string::npos);
  std::filesystem::remove_all(scratch);
}

// The texel of `atlas` at `u`, `v`, as straight colour and opacity in [0, 1].
struct Texel {
  float r, g, b, a;
};
Texel At(const HudAtlas& atlas, float u, float v) {
  const AtlasImage& image = atlas.Image();
  const int x = static_cast<int>(u * static_cast<float>(image.width));
  const int y = static_cast<int>(v * static_cast<float>(image.height));
  const std::uint8_t* t = image.rgba.data() + (static_cast<std::size_t>(y) * image.width + x) * 4u;
  return {t[0] / 255.0f, t[1] / 255.0f, t[2] / 255.0f, t[3] / 255.0f};
}

// Light text keeps a dark edge over the bright floor without being drawn twice: each glyph's quad
// holds the glyph white and opaque, ringed by a dark, half-clear rim, and clear beyond.
TEST(FontAtlasTest, EachGlyphIsWhiteInsideADarkRimWithinItsOwnQuad) {
  const HudAtlas& atlas = test::SharedAtlas();
  const Glyph& bar = atlas.Font().Find(U'I');  // one upright stroke
  ASSERT_TRUE(bar.visible);
  const float middleV = (bar.uv.v0 + bar.uv.v1) * 0.5f;
  const float texel = 1.0f / static_cast<float>(atlas.Image().width);
  const Texel stroke = At(atlas, (bar.uv.u0 + bar.uv.u1) * 0.5f, middleV);
  EXPECT_GT(stroke.a, 0.98f);
  EXPECT_GT(stroke.r, 0.98f) << "the stroke is white";
  // Walking out from the stroke's middle to the quad's left edge: white, then dark and partly
  // clear, then clear at the edge.
  bool rimSeen = false;
  for (float u = (bar.uv.u0 + bar.uv.u1) * 0.5f; u > bar.uv.u0; u -= texel) {
    const Texel t = At(atlas, u, middleV);
    if (t.a > 0.3f && t.a < 0.9f && t.r < 0.15f * t.a + 0.02f) rimSeen = true;
  }
  EXPECT_TRUE(rimSeen) << "no dark rim beside the stroke";
  EXPECT_LT(At(atlas, bar.uv.u0 + 0.5f * texel, middleV).a, 0.05f) << "the rim ends inside the quad";
  EXPECT_LT(At(atlas, bar.uv.u1 - 0.5f * texel, middleV).a, 0.05f);
}

}  // namespace
}  // namespace larkspin
