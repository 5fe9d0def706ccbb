#pragma once
// Reading a designer's or a player's JSON file as a whole. The code that walks a document (the
// scene loader, nlohmann's writer) recurses once per level, so a file nested some thousands deep
// would run the stack out; such a file is refused before it is built, with the JSON path of the
// level too deep. A UTF-8 byte order mark, which some editors write, is skipped by nlohmann's
// reader. Every error names the line and column, a number too large for a double included.

#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

namespace larkspin {

// Far more than any scene or setting needs, and little enough stack for every walk over it.
inline constexpr int kMaxJsonDepth = 128;

struct JsonDocumentError {
  // What is wrong and where, without the file's name; it may quote the text.
  std::string message;
  // Where the text stops making sense, from 1; 0 for a level too deep.
  std::size_t line = 0;
  std::size_t column = 0;
};

std::variant<nlohmann::json, JsonDocumentError> ParseJsonDocument(std::string_view text);

}  // namespace larkspin
