#include "platform/scene_files/json_document.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/core/message_text.h"

namespace larkspin {

namespace {

using Json = nlohmann::json;

// Counts the levels as nlohmann's event reader reports them and stops at the first one past
// the limit, remembering where it is; builds nothing.
class DepthCheck {
 public:
  explicit DepthCheck(std::string_view text) : text_(text) {}

  bool null() { return Value(); }
  bool boolean(bool) { return Value(); }
  bool number_integer(std::int64_t) { return Value(); }
  bool number_unsigned(std::uint64_t) { return Value(); }
  bool number_float(double, const std::string&) { return Value(); }
  bool string(std::string&) { return Value(); }
  bool binary(Json::binary_t&) { return Value(); }
  bool start_object(std::size_t) { return Open(false); }
  bool start_array(std::size_t) { return Open(true); }
  bool key(std::string& name) {
    levels_.back().key = name;
    return true;
  }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) {
    Describe(position, error);
    return false;
  }

  const JsonDocumentError& Error() const { return error_; }

 private:
  struct Level {
    bool array = false;
    std::size_t count = 0;
    std::string key;
  };

  bool Value() {
    if (!levels_.empty() && levels_.back().array) ++levels_.back().count;
    return true;
  }
  bool Open(bool array) {
    if (levels_.size() >= static_cast<std::size_t>(kMaxJsonDepth)) {
      error_.message = fmt::format("{}: nested deeper than {} levels", Path(), kMaxJsonDepth);
      return false;
    }
    levels_.push_back({array, 0, {}});
    return true;
  }
  bool Close() {
    levels_.pop_back();
    return Value();
  }

  // The JSON path of the value being opened, its start kept when it is long.
  std::string Path() const {
    std::string path;
    for (const Level& level : levels_) {
      path += '/';
      path += level.array ? std::to_string(level.count) : QuoteForMessage(level.key, 24);
      if (path.size() > 160) return path + "/...";
    }
    return path.empty() ? "/" : path;
  }

  // nlohmann's message without its "[json.exception...] " prefix; its syntax errors name the
  // line and column, its number overflow does not, so that one gets them here.
  void Describe(std::size_t position, const nlohmann::detail::exception& error) {
    std::string what = error.what();
    const std::size_t close = what.find("] ");
    if (close != std::string::npos) what.erase(0, close + 2);
    what = QuoteForMessage(what, 200);
    const std::size_t end = std::min(position, text_.size());
    const std::string_view before = text_.substr(0, end);
    error_.line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t lineStart = before.rfind('\n');
    error_.column = lineStart == std::string_view::npos ? end : end - lineStart - 1;
    const bool positioned = what.starts_with("parse error at line");
    error_.message = positioned ? what : fmt::format("at line {}, column {}: {}", error_.line, error_.column, what);
  }

  std::string_view text_;
  std::vector<Level> levels_;
  JsonDocumentError error_;
};

}  // namespace

std::variant<Json, JsonDocumentError> ParseJsonDocument(std::string_view text) {
  DepthCheck check(text);
  if (!Json::sax_parse(text.begin(), text.end(), &check)) return check.Error();
  // The check has read the whole text: it parses, and no level is too deep.
  return Json::parse(text.begin(), text.end());
}

}  // namespace larkspin
