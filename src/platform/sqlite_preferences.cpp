#include "platform/sqlite_preferences.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include <unistd.h>

#include "platform/damaged_file.h"
#include "platform/log.h"
#include "platform/saved_files_sync.h"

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

// Long enough for another program's single write to finish, short enough not to stall a frame
// for long when the file stays locked.
constexpr int kBusyTimeoutMs = 200;

// Stored in the file: never renumber.
constexpr int kIntKind = 1;
constexpr int kFloatKind = 2;
constexpr int kStringKind = 3;

template <typename... Handlers>
struct Overloaded : Handlers... {
  using Handlers::operator()...;
};
// Clang 14 does not deduce an aggregate's template arguments by itself.
template <typename... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

// Why a file could not be opened as a store. `damaged` blames the file's contents, so setting
// it aside and starting afresh can help; otherwise the location itself is unusable.
struct OpenProblem {
  bool damaged = false;
  std::string reason;
};

std::string SqliteError(sqlite3* database) {
  return database ? sqlite3_errmsg(database) : "out of memory";
}

bool Fail(OpenProblem& problem, sqlite3* database, int resultCode, std::string_view step) {
  const int primary = resultCode & 0xff;
  problem = {primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB,
             fmt::format("{}: {}", step, SqliteError(database))};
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
    problem = {false, SqliteError(raw)};
    return nullptr;
  }
  // Another copy of the game may be in the middle of its own short write.
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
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

// Why the store at `path` could not be written, or nothing. SQLite's own words for these
// ("unable to open database file", "attempt to write a readonly database") do not say which
// file is in the way. The log beside the store needs its directory writable as well.
std::string WhyNotWritable(const std::filesystem::path& path) {
  const std::filesystem::path directory =
      path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  if (access(directory.c_str(), W_OK) != 0)
    return fmt::format("its directory {} is read-only", directory.string());
  if (access(path.c_str(), F_OK) == 0 && access(path.c_str(), W_OK) != 0) return "it is read-only";
  return {};
}

// The files SQLite keeps beside a database in WAL mode that are not there yet. Checking a file
// makes them, so that they would otherwise be set aside with it as if they held its data.
std::vector<std::filesystem::path> AbsentWalFiles(const std::filesystem::path& path) {
  std::vector<std::filesystem::path> absent;
  for (const char* suffix : {"-wal", "-shm"}) {
    std::filesystem::path file = path;
    file += suffix;
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, error))) absent.push_back(file);
  }
  return absent;
}

void RemoveMadeByTheCheck(const std::vector<std::filesystem::path>& absentBefore) {
  for (const std::filesystem::path& file : absentBefore) {
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
  }
}

// An empty file with no write-ahead log beside it that could hold its pages.
bool IsEmptyStoreFile(const std::filesystem::path& path) {
  std::error_code error;
  const bool empty = std::filesystem::is_regular_file(path, error) &&
                     std::filesystem::file_size(path, error) == 0 && !error;
  return empty && !std::filesystem::exists(path.string() + "-wal", error);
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
  if (const std::string reason = WhyNotWritable(path); !reason.empty()) return cannotOpen(reason);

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

  // Our store is never empty once opened, so an empty file was cut short (a crash or power cut
  // before the disk caught up). Nothing in it can be kept; it simply becomes the new store.
  const bool foundEmpty = IsEmptyStoreFile(path);
  const std::vector<std::filesystem::path> absentWalFiles = AbsentWalFiles(path);
  if (auto store = tryOpen()) {
    if (!foundEmpty) return {std::move(store), ""};
    std::string notice =
        fmt::format("preferences file {} was empty; started afresh in it", path.string());
    spdlog::warn("{}", notice);
    return {std::move(store), std::move(notice)};
  }
  if (!problem.damaged) return cannotOpen(problem.reason);
  RemoveMadeByTheCheck(absentWalFiles);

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
      upsert_(std::move(upsert)) {
  saved_files::Track(database_.get());
}

SqlitePreferences::~SqlitePreferences() { saved_files::Untrack(database_.get()); }

void SqlitePreferences::SetProblemListener(PreferencesProblemListener listener) {
  problemListener_ = std::move(listener);
}

bool SqlitePreferences::IsSaving() const { return !savingStopped_; }

void SqlitePreferences::Report(const std::string& notice) const {
  if (problemListener_) {
    problemListener_(notice);
  } else {
    spdlog::warn("{}", notice);
  }
}

std::optional<PreferenceValue> SqlitePreferences::Find(std::string_view key) const {
  if (auto unsaved = unsaved_.find(key); unsaved != unsaved_.end()) return unsaved->second;
  const StatementUse use(select_.get());
  int resultCode = BindText(select_.get(), 1, key);
  if (resultCode == SQLITE_OK) resultCode = sqlite3_step(select_.get());
  if (resultCode == SQLITE_ROW) return DecodeValue(select_.get());
  if (resultCode != SQLITE_DONE && !readFailureReported_) {
    readFailureReported_ = true;
    Report(fmt::format("cannot read preference '{}' from {}: {}; keys that cannot be read count as "
                       "absent, and further read failures are not reported",
                       key, path_.string(), SqliteError(database_.get())));
  }
  return std::nullopt;
}

bool SqlitePreferences::Store(std::string_view key, const PreferenceValue& value) {
  if (!savingStopped_) {
    const StatementUse use(upsert_.get());
    int resultCode = BindText(upsert_.get(), 1, key);
    if (resultCode == SQLITE_OK) resultCode = sqlite3_bind_int(upsert_.get(), 2, KindOf(value));
    if (resultCode == SQLITE_OK) resultCode = BindValue(upsert_.get(), 3, value);
    if (resultCode == SQLITE_OK) resultCode = sqlite3_step(upsert_.get());
    if (resultCode == SQLITE_DONE) {
      saved_files::Changed();
      return true;
    }
    savingStopped_ = true;
    Report(fmt::format("cannot save preference '{}' to {}: {}; progress from now on will not be "
                       "saved",
                       key, path_.string(), SqliteError(database_.get())));
  }
  unsaved_.insert_or_assign(std::string(key), value);
  return true;
}

}  // namespace larkspin
