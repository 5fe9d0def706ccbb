/*
 * Splits the text in one pass over its lines, closing the open section at each mark line.
 */
#include "file_bundle.h"

namespace larkspin {

namespace {

constexpr std::string_view kFileMark = "--- ";

}  // namespace

FileBundle SplitFileBundle(std::string_view text) {
  FileBundle bundle;
  std::string_view* current = &bundle.main;
  std::size_t currentStart = 0;
  std::size_t lineStart = 0;
  const auto finish = [&](std::size_t end) {
    *current = text.substr(currentStart, end - currentStart);
  };
  while (lineStart < text.size()) {
    const std::size_t newline = text.find('\n', lineStart);
    const std::size_t lineEnd = newline == std::string_view::npos ? text.size() : newline;
    const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
    const std::size_t next = newline == std::string_view::npos ? text.size() : newline + 1;
    if (line.starts_with(kFileMark)) {
      // The line end before the mark stays in the section: "a\n--- b\nc" gives main "a\n" and b
      // "c".
      finish(lineStart);
      // Map entries never move as others are added, so this pointer stays valid.
      current = &bundle.files[std::string(line.substr(kFileMark.size()))];
      currentStart = next;
    }
    lineStart = next;
  }
  finish(text.size());
  return bundle;
}

}  // namespace larkspin
