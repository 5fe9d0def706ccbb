#pragma once
// Writes what the frame has just drawn as a PNG file.

#include <filesystem>
#include <optional>
#include <string>

#include "app/desktop/game_window.h"

namespace larkspin {

// Reads the back buffer of the current context before it is presented, top row first as PNG
// wants it. Answers what went wrong, naming the file, or none.
std::optional<std::string> WriteScreenshot(const std::filesystem::path& file, PixelSize size);

}  // namespace larkspin
