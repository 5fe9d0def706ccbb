#include "app/desktop/screenshot.h"

#include <epoxy/gl.h>
#include <fmt/format.h>
#include <stb_image_write.h>

#include <cstdint>
#include <vector>

namespace larkspin {

std::optional<std::string> WriteScreenshot(const std::filesystem::path& file, PixelSize size) {
  constexpr int kChannels = 3;
  const auto rowBytes = static_cast<std::size_t>(size.width) * kChannels;
  std::vector<std::uint8_t> pixels(rowBytes * static_cast<std::size_t>(size.height));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, size.width, size.height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  // GL's rows start at the bottom.
  stbi_flip_vertically_on_write(1);
  const int written = stbi_write_png(file.c_str(), size.width, size.height, kChannels,
                                     pixels.data(), static_cast<int>(rowBytes));
  if (written == 0) return fmt::format("{}: cannot write the screenshot there", file.string());
  return std::nullopt;
}

}  // namespace larkspin
