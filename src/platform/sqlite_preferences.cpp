#include "platform/sqlite_preferences.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include "platform/damaged_file.h"
#include "platform/log.h"

namespace larkspin {

namespace {

// The value column has no declared type, so SQLite keeps each value exactly as bound; `kind`
// says which of our types it is.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
    "value)";
// The table as pragma_table_info describes it after kCreateTable.
const std::vector<std::string> kExpectedColumns{"key TEXT NOT NULL PRIMARY KEY",
                                                "kind INTEGER NOT NULL", "value"};
constexpr const char* kSelect = "SELECT kind, value FROM prefs WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

// Stored in the file: never renumber.
constexpr int kIntKind = 1;
constexpr int kFloatKind = 2;
constexpr int kStringKind = 3;

template <typename... Handlers>
struct Overloaded : Handlers... {
  using Handlers::operator()...;
};

// Why a file could not be opened as a store. `damaged` blames the file's contents, so setting
// it aside and starting afresh can help; otherwise the location itself is unusable.
struct OpenProblem {
  bool damaged = false;
  std::string reason;
};

bool Fail(OpenProblem& problem, sqlite3* database, int resultCode, std::string_view step) {
  const int primary = resultCode & 0xff;
  problem = {primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB,
             fmt::format("{}: {}", step, sqlite3_errmsg(database))};
  return false;
}

bool FailDamaged(OpenProblem& problem, std::string reason) {
  problem = {true, std::move(reason)};
  return false;
}

std::string ColumnText(sqlite3_stmt* row, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, column)))
              : std::string();
}

// Returns SQLITE_OK once every row has been handed to `onRow`, else the failing result code.
int ForEachRow(sqlite3* database, const char* sql,
               const std::function<void(sqlite3_stmt*)>& onRow) {
  sqlite3_stmt* raw = nullptr;
  int resultCode = sqlite3_prepare_v2(database, sql, -1, &raw, nullptr);
  const SqliteStatement statement(raw);
  while (resultCode == SQLITE_OK && (resultCode = sqlite3_step(raw)) == SQLITE_ROW) {
    onRow(raw);
    resultCode = SQLITE_OK;
  }
  return resultCode == SQLITE_DONE ? SQLITE_OK : resultCode;
}

bool CheckIntegrity(sqlite3* database, OpenProblem& problem) {
  std::string verdict;
  const int resultCode = ForEachRow(database, "PRAGMA quick_check(1)",
                                    [&](sqlite3_stmt* row) { verdict = ColumnText(row, 0); });
  if (resultCode != SQLITE_OK) return Fail(problem, database, resultCode, "checking integrity");
  if (verdict == "ok") return true;
  std::replace(verdict.begin(), verdict.end(), '\n', ' ');
  return FailDamaged(problem, "integrity check failed: " + verdict);
}

std::string DescribeColumn(sqlite3_stmt* row) {
  std::string description = ColumnText(row, 0);
  if (const std::string type = ColumnText(row, 1); !type.empty()) description += " " + type;
  if (sqlite3_column_int(row, 2) != 0) description += " NOT NULL";
  if (sqlite3_column_int(row, 3) != 0) description += " PRIMARY KEY";
  return description;
}

// A file with no tables at all is a new store; one with tables but no prefs table is someone
// else's database.
bool CheckLayout(sqlite3* database, OpenProblem& problem) {
  std::vector<std::string> columns;
  int resultCode = ForEachRow(
      database, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('prefs') ORDER BY cid",
      [&](sqlite3_stmt* row) { columns.push_back(DescribeColumn(row)); });
  if (resultCode != SQLITE_OK)
    return Fail(problem, database, resultCode, "reading the table layout");
  if (columns == kExpectedColumns) return true;
  if (!columns.empty()) {
    return FailDamaged(problem,
                       fmt::format("table prefs has columns ({}) where ({}) was expected",
                                   fmt::join(columns, ", "), fmt::join(kExpectedColumns, ", ")));
  }
  int tableCount = 0;
  resultCode = ForEachRow(database, "SELECT count(*) FROM sqlite_schema",
                          [&](sqlite3_stmt* row) { tableCount = sqlite3_column_int(row, 0); });
  if (resultCode != SQLITE_OK) return Fail(problem, database, resultCode, "reading the schema");
  if (tableCount == 0) return true;
  return FailDamaged(problem, "it is a database without a prefs table");
}

bool PrepareForWrites(sqlite3* database, OpenProblem& problem) {
  std::string journalMode;
  int resultCode = ForEachRow(database, "PRAGMA journal_mode = WAL",
                              [&](sqlite3_stmt* row) { journalMode = ColumnText(row, 0); });
  if (resultCode != SQLITE_OK) return Fail(problem, database, resultCode, "switching to WAL");
  if (journalMode != "wal") {
    problem = {false, fmt::format("switching to WAL: journal mode stayed '{}'", journalMode)};
    return false;
  }
  // In WAL mode NORMAL already keeps the file sound, but a power cut can undo the last commits;
  // FULL makes each write durable, and preferences are written too rarely for the cost to show.
  resultCode = sqlite3_exec(database, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
  if (resultCode != SQLITE_OK) return Fail(problem, database, resultCode, "setting synchronous");
  resultCode = sqlite3_exec(database, kCreateTable, nullptr, nullptr, nullptr);
  if (resultCode != SQLITE_OK) return Fail(problem, database, resultCode, "creating table prefs");
  return true;
}

// Checks before anything writes to the file, so a damaged one is set aside exactly as found.
SqliteDatabase OpenChecked(const std::filesystem::path& path, OpenProblem& problem) {
  sqlite3* raw = nullptr;
  const int resultCode =
      sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  SqliteDatabase database(raw);
  if (resultCode != SQLITE_OK) {
    problem = {false, raw ? sqlite3_errmsg(raw) : "out of memory"};
    return nullptr;
  }
  // Closing would otherwise fold a damaged file's leftover log into it.
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  if (!CheckIntegrity(raw, problem) || !CheckLayout(raw, problem) ||
      !PrepareForWrites(raw, problem)) {
    return nullptr;
  }
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return database;
}

SqliteStatement Prepare(sqlite3* database, const char* sql, OpenProblem& problem) {
  sqlite3_stmt* raw = nullptr;
  const int resultCode =
      sqlite3_prepare_v3(database, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  if (resultCode != SQLITE_OK) Fail(problem, database, resultCode, "preparing statements");
  return SqliteStatement(raw);
}

// Resets a kept statement when a call is done with it, which also ends its read transaction.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
  ~StatementUse() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

 private:
  sqlite3_stmt* statement_;
};

// The text must outlive the statement's use.
int BindText(sqlite3_stmt* statement, int parameter, std::string_view text) {
  if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return SQLITE_TOOBIG;
  // A null pointer would bind NULL rather than an empty string.
  return sqlite3_bind_text(statement, parameter, text.empty() ? "" : text.data(),
                           static_cast<int>(text.size()), SQLITE_STATIC);
}

int KindOf(const PreferenceValue& value) {
  return std::visit(
      Overloaded{[](std::int32_t) { return kIntKind; }, [](float) { return kFloatKind; },
                 [](const std::string&) { return kStringKind; }},
      value);
}

int BindValue(sqlite3_stmt* statement, int parameter, const PreferenceValue& value) {
  return std::visit(
      Overloaded{
          [&](std::int32_t number) { return sqlite3_bind_int(statement, parameter, number); },
          [&](float number) {
            return sqlite3_bind_double(statement, parameter, static_cast<double>(number));
          },
          [&](const std::string& text) { return BindText(statement, parameter, text); }},
      value);
}

// A row that does not match its kind (edited by hand) reads as absent.
std::optional<PreferenceValue> DecodeValue(sqlite3_stmt* row) {
  const int type = sqlite3_column_type(row, 1);
  switch (sqlite3_column_int(row, 0)) {
    case kIntKind: {
      const sqlite3_int64 number = sqlite3_column_int64(row, 1);
      if (type != SQLITE_INTEGER || number < std::numeric_limits<std::int32_t>::min() ||
          number > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
      }
      return static_cast<std::int32_t>(number);
    }
    case kFloatKind:
      // SQLite stores a NaN as NULL.
      if (type == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
      if (type != SQLITE_FLOAT) return std::nullopt;
      return static_cast<float>(sqlite3_column_double(row, 1));
    case kStringKind:
      if (type != SQLITE_TEXT) return std::nullopt;
      return ColumnText(row, 1);
    default:
      return std::nullopt;
  }
}

}  // namespace

SqlitePreferences::OpenResult SqlitePreferences::Open(const std::filesystem::path& path) {
  const auto cannotOpen = [&](std::string_view reason) {
    return OpenResult{nullptr,
                      fmt::format("cannot open preferences file {}: {}", path.string(), reason)};
  };
  std::error_code directoryError;
  if (path.has_parent_path()) {
    std::filesystem::create_directories(path.parent_path(), directoryError);
  }
  if (directoryError) return cannotOpen("cannot create its directory: " + directoryError.message());
  // A path that cannot even be examined fails below, with SQLite's reason.
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) return cannotOpen("it is a directory");

  OpenProblem problem;
  const auto tryOpen = [&]() -> std::unique_ptr<SqlitePreferences> {
    SqliteDatabase database = OpenChecked(path, problem);
    if (!database) return nullptr;
    SqliteStatement select = Prepare(database.get(), kSelect, problem);
    SqliteStatement upsert = Prepare(database.get(), kUpsert, problem);
    if (!select || !upsert) return nullptr;
    return std::unique_ptr<SqlitePreferences>(
        new SqlitePreferences(path, std::move(database), std::move(select), std::move(upsert)));
  };

  if (auto store = tryOpen()) return {std::move(store), ""};
  if (!problem.damaged) return cannotOpen(problem.reason);

  std::error_code moveError;
  const std::filesystem::path movedTo =
      SetAsideDamagedFile(path, std::chrono::system_clock::now(), moveError);
  if (moveError) {
    return cannotOpen(fmt::format("it is damaged ({}) and could not be moved to {}: {}",
                                  problem.reason, movedTo.string(), moveError.message()));
  }
  std::string notice =
      fmt::format("preferences file {} was damaged ({}); moved it to {} and started afresh",
                  path.string(), problem.reason, movedTo.string());
  spdlog::warn("{}", notice);
  if (auto store = tryOpen()) return {std::move(store), std::move(notice)};
  return cannotOpen(
      fmt::format("{} (the damaged file was moved to {})", problem.reason, movedTo.string()));
}

SqlitePreferences::SqlitePreferences(std::filesystem::path path, SqliteDatabase database,
                                     SqliteStatement select, SqliteStatement upsert)
    : path_(std::move(path)),
      database_(std::move(database)),
      select_(std::move(select)),
      upsert_(std::move(upsert)) {}

std::optional<PreferenceValue> SqlitePreferences::Find(std::string_view key) const {
  const StatementUse use(select_.get());
  int resultCode = BindText(select_.get(), 1, key);
  if (resultCode == SQLITE_OK) resultCode = sqlite3_step(select_.get());
  if (resultCode == SQLITE_ROW) return DecodeValue(select_.get());
  if (resultCode != SQLITE_DONE) {
    spdlog::warn("cannot read preference '{}' from {}: {}", key, path_.string(),
                 sqlite3_errmsg(database_.get()));
  }
  return std::nullopt;
}

bool SqlitePreferences::Store(std::string_view key, const PreferenceValue& value) {
  const StatementUse use(upsert_.get());
  int resultCode = BindText(upsert_.get(), 1, key);
  if (resultCode == SQLITE_OK) resultCode = sqlite3_bind_int(upsert_.get(), 2, KindOf(value));
  if (resultCode == SQLITE_OK) resultCode = BindValue(upsert_.get(), 3, value);
  if (resultCode == SQLITE_OK) resultCode = sqlite3_step(upsert_.get());
  if (resultCode == SQLITE_DONE) return true;
  spdlog::warn("cannot save preference '{}' to {}: {}", key, path_.string(),
               sqlite3_errmsg(database_.get()));
  return false;
}

}  // namespace larkspin
