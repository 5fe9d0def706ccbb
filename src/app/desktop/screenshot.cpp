#include "app/desktop/screenshot.h"

#include <epoxy/gl.h>
#include <fmt/format.h>
#include <stb_image_write.h>

#include <cstdint>
#include <system_error>

#include <unistd.h>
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
  // Written beside the file and renamed over it, so that a failed write (a full disk) never
  // leaves half a picture, nor empties what was there.
  const std::filesystem::path partial = file.string() + fmt::format(".partial-{}", ::getpid());
  const int written = stbi_write_png(partial.c_str(), size.width, size.height, kChannels,
                                     pixels.data(), static_cast<int>(rowBytes));
  std::error_code error;
  if (written != 0) std::filesystem::rename(partial, file, error);
  if (written == 0 || error) {
    std::filesystem::remove(partial, error);
    return fmt::format("{}: cannot write the screenshot there", file.string());
  }
  return std::nullopt;
}

}  // namespace larkspin
