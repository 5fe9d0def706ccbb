#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/desktop/hud/hud_atlas.h"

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

}  // namespace
}  // namespace larkspin
