#pragma once
// How a preference value is kept in a row of the store's table: its kind (stored in the file,
// never renumbered) beside the value exactly as bound.

#include <sqlite3.h>

#include <string>
#include <string_view>
#include <variant>

#include "platform/storage/preferences.h"

namespace larkspin {

inline constexpr int kIntKind = 1;
inline constexpr int kFloatKind = 2;
inline constexpr int kStringKind = 3;

int KindOf(const PreferenceValue& value);
// The text must outlive the statement's use.
int BindText(sqlite3_stmt* statement, int parameter, std::string_view text);
int BindValue(sqlite3_stmt* statement, int parameter, const PreferenceValue& value);
std::string ColumnText(sqlite3_stmt* row, int column);

// The value of a row whose kind is in column `kindColumn` and value in the next, or why it is
// none of ours (a file edited by hand): "holds the text 'abc' where an integer was expected".
std::variant<PreferenceValue, std::string> DecodeValue(sqlite3_stmt* row, int kindColumn);

}  // namespace larkspin
