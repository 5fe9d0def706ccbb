/*
 * Converts between PreferenceValue and the kind and value columns of a row. KindOf and BindValue
 * supply the two halves of a write, and DecodeValue reverses them, checking the stored SQLite type
 * against the kind before converting. A mismatch comes back as a message fragment in place of a
 * value.
 */
#include "platform/storage/sqlite_values.h"

#include <fmt/format.h>

#include <cstdint>
#include <limits>

namespace larkspin {

namespace {

// Inherits the call operator of each lambda, so std::visit picks the handler by the type the
// variant holds.
template <typename... Handlers>
struct Overloaded : Handlers... {
  using Handlers::operator()...;
};
// Clang 14 does not deduce an aggregate's template arguments by itself.
template <typename... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

constexpr std::size_t kShownBytes = 40;

// A stored text as a message can show it: cut, and without control bytes.
std::string Shown(std::string text) {
  const bool cut = text.size() > kShownBytes;
  if (cut) text.resize(kShownBytes);
  // Without the cast, a platform with signed char would see UTF-8 bytes from 0x80 up as negative
  // and replace them too.
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  return fmt::format("'{}'{}", text, cut ? "..." : "");
}

std::string Found(sqlite3_stmt* row, int column) {
  switch (sqlite3_column_type(row, column)) {
    case SQLITE_INTEGER: return fmt::format("the integer {}", sqlite3_column_int64(row, column));
    case SQLITE_FLOAT: return fmt::format("the number {}", sqlite3_column_double(row, column));
    case SQLITE_TEXT: return "the text " + Shown(ColumnText(row, column));
    case SQLITE_BLOB: return fmt::format("a blob of {} bytes", sqlite3_column_bytes(row, column));
    default: return "NULL";
  }
}

}  // namespace

int KindOf(const PreferenceValue& value) {
  return std::visit(Overloaded{[](std::int32_t) { return kIntKind; }, [](float) { return kFloatKind; },
                               [](const std::string&) { return kStringKind; }},
                    value);
}

// SQLITE_STATIC makes SQLite keep the pointer without copying, so the text must stay alive and
// unchanged until the statement has run and is reset or bound again.
int BindText(sqlite3_stmt* statement, int parameter, std::string_view text) {
  if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return SQLITE_TOOBIG;
  // A null pointer would bind NULL rather than an empty string.
  return sqlite3_bind_text(statement, parameter, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                           SQLITE_STATIC);
}

// Widening a float to double is exact, so the narrowing in DecodeValue gives the same number back.
int BindValue(sqlite3_stmt* statement, int parameter, const PreferenceValue& value) {
  return std::visit(
      Overloaded{[&](std::int32_t number) { return sqlite3_bind_int(statement, parameter, number); },
                 [&](float number) { return sqlite3_bind_double(statement, parameter, static_cast<double>(number)); },
                 [&](const std::string& text) { return BindText(statement, parameter, text); }},
      value);
}

std::string ColumnText(sqlite3_stmt* row, int column) {
  // The text is fetched before its size because fetching may convert the value, and the size must
  // be that of the converted form. Passing the size keeps embedded zero bytes.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, column))) : std::string();
}

// The value column must directly follow the kind column in the query.
std::variant<PreferenceValue, std::string> DecodeValue(sqlite3_stmt* row, int kindColumn) {
  const int column = kindColumn + 1;
  const int type = sqlite3_column_type(row, column);
  const auto expected = [&](std::string_view what) {
    return fmt::format("holds {} where {} was expected", Found(row, column), what);
  };
  const int kind = sqlite3_column_int(row, kindColumn);
  switch (kind) {
    case kIntKind: {
      if (type != SQLITE_INTEGER) return expected("an integer");
      const sqlite3_int64 number = sqlite3_column_int64(row, column);
      // The range is checked before narrowing: 3000000000 exceeds 2147483647, so it is reported as
      // "holds the integer 3000000000 where a 32-bit integer was expected".
      if (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max())
        return expected("a 32-bit integer");
      return PreferenceValue(static_cast<std::int32_t>(number));
    }
    case kFloatKind:
      // SQLite stores a NaN as NULL.
      if (type == SQLITE_NULL) return PreferenceValue(std::numeric_limits<float>::quiet_NaN());
      if (type != SQLITE_FLOAT) return expected("a float");
      return PreferenceValue(static_cast<float>(sqlite3_column_double(row, column)));
    case kStringKind:
      if (type != SQLITE_TEXT) return expected("a text");
      return PreferenceValue(ColumnText(row, column));
    default:
      return fmt::format("has kind {} where 1 (integer), 2 (float) or 3 (string) was expected", kind);
  }
}

}  // namespace larkspin
