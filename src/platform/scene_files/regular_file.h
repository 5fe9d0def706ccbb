#pragma once
// Reading a whole file the game was pointed at. Only a regular file is read: a directory reads
// as empty, and a device or a pipe (/dev/zero, a FIFO) never ends or never starts. A file larger
// than `limit` bytes is refused before it is read.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

namespace larkspin {

// Scenes, scripts and settings are a few hundred kilobytes at most.
inline constexpr std::uintmax_t kMaxReadFileBytes = 16u << 20;

// The file's bytes, or what is wrong with it, without its name ("is a directory, expected a
// regular file", "No such file or directory").
std::variant<std::string, std::string> ReadRegularFile(const std::filesystem::path& file,
                                                       std::uintmax_t limit = kMaxReadFileBytes);

// Whether `text` starts with the UTF-8 byte order mark some editors write; `text` loses it.
bool SkipByteOrderMark(std::string_view& text);

}  // namespace larkspin
