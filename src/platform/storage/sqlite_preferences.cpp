#include "platform/storage/sqlite_preferences.h"

#include <fmt/format.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <map>
#include <utility>
#include <variant>
#include <vector>

#include "platform/storage/damaged_file.h"
#include "platform/core/log.h"
#include "platform/storage/sqlite_handle.h"
#include "platform/storage/sqlite_values.h"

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
constexpr const char* kSelectAll = "SELECT key, kind, value FROM prefs";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

// Long enough for another program's single write to finish; the writes wait on their own
// thread, never in a frame.
constexpr int kBusyTimeoutMs = 200;

// Why a file could not be opened as a store. `damaged` blames the file's contents, so setting
// it aside and starting afresh can help; `diskFull` blames the disk, so the file may still be
// read as it stands; otherwise the location itself is unusable.
struct OpenProblem {
  bool damaged = false;
  bool diskFull = false;
  std::string reason;
};

std::string SqliteError(sqlite3* database) {
  return database ? sqlite3_errmsg(database) : "out of memory";
}

// SQLite names a full disk only for writes into the database ("database or disk is full");
// the shared-memory file it makes before its first read fails as "disk I/O error".
bool DiskIsFull(sqlite3* database, int resultCode) {
  const int systemError = database ? sqlite3_system_errno(database) : 0;
  return (resultCode & 0xff) == SQLITE_FULL || systemError == ENOSPC || systemError == EDQUOT;
}

bool Fail(OpenProblem& problem, sqlite3* database, int resultCode, std::string_view step) {
  const int primary = resultCode & 0xff;
  const bool diskFull = DiskIsFull(database, resultCode);
  problem = {primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB, diskFull,
             diskFull ? fmt::format("{}: the disk is full ({})", step, SqliteError(database))
                      : fmt::format("{}: {}", step, SqliteError(database))};
  return false;
}

bool FailDamaged(OpenProblem& problem, std::string reason) {
  problem = {true, false, std::move(reason)};
  return false;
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
    problem = {false, false, fmt::format("switching to WAL: journal mode stayed '{}'", journalMode)};
    return false;
  }
  // In WAL mode NORMAL keeps the file sound and every commit safe from a crash of the game; only
  // a power cut can undo commits not yet synced, which the writer syncs within a second.
  resultCode = sqlite3_exec(database, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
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
    problem = {false, false, SqliteError(raw)};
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

// Every row of the table: the values of ours, and what the other rows hold.
bool ReadAll(sqlite3* database, std::map<std::string, PreferenceValue, std::less<>>& values,
             std::map<std::string, std::string, std::less<>>& badRows, OpenProblem& problem) {
  const int resultCode = ForEachRow(database, kSelectAll, [&](sqlite3_stmt* row) {
    std::variant<PreferenceValue, std::string> decoded = DecodeValue(row, 1);
    if (auto* value = std::get_if<PreferenceValue>(&decoded)) {
      values.insert_or_assign(ColumnText(row, 0), std::move(*value));
    } else {
      badRows.insert_or_assign(ColumnText(row, 0), std::move(std::get<std::string>(decoded)));
    }
  });
  if (resultCode != SQLITE_OK) return Fail(problem, database, resultCode, "reading the values");
  return true;
}

// With a full disk SQLite cannot grow the shared-memory file a reader needs. A connection in
// exclusive locking mode keeps that index in its own memory instead; it takes no write, and
// closing it folds nothing into the file.
bool ReadWithoutWriting(const std::filesystem::path& path,
                        std::map<std::string, PreferenceValue, std::less<>>& values,
                        std::map<std::string, std::string, std::less<>>& badRows, OpenProblem& problem) {
  sqlite3* raw = nullptr;
  const int resultCode = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
  const SqliteDatabase database(raw);
  if (resultCode != SQLITE_OK) return Fail(problem, raw, resultCode, "opening it");
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  for (const char* pragma : {"PRAGMA locking_mode = EXCLUSIVE", "PRAGMA query_only = 1"}) {
    const int pragmaCode = sqlite3_exec(raw, pragma, nullptr, nullptr, nullptr);
    if (pragmaCode != SQLITE_OK) return Fail(problem, raw, pragmaCode, pragma);
  }
  return CheckIntegrity(raw, problem) && CheckLayout(raw, problem) && ReadAll(raw, values, badRows, problem);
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
    return OpenResult{nullptr, fmt::format("cannot open preferences file {}: {}", path.string(), reason)};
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

  // Taken before the file is checked, so that of two copies starting together only one may
  // find it damaged and set it aside.
  std::variant<StoreLock, StoreLock::InUse, StoreLock::Failed> locked = StoreLock::Acquire(path);
  if (const auto* inUse = std::get_if<StoreLock::InUse>(&locked)) {
    return {nullptr, fmt::format("preferences file {} is {}", path.string(), DescribeInUse(*inUse)), true};
  }
  if (const auto* failed = std::get_if<StoreLock::Failed>(&locked)) return cannotOpen(failed->reason);
  StoreLock& lock = std::get<StoreLock>(locked);

  OpenProblem problem;
  const auto tryOpen = [&]() -> std::unique_ptr<SqlitePreferences> {
    SqliteDatabase database = OpenChecked(path, problem);
    Values values;
    BadRows badRows;
    if (!database || !ReadAll(database.get(), values, badRows, problem)) return nullptr;
    SqliteStatement upsert = Prepare(database.get(), kUpsert, problem);
    if (!upsert) return nullptr;
    return std::unique_ptr<SqlitePreferences>(
        new SqlitePreferences(path, std::move(lock), std::move(values), std::move(badRows),
                              std::make_unique<StoreWriter>(path, std::move(database), std::move(upsert))));
  };

  // Our store is never empty once opened, so an empty file was cut short (a crash or power cut
  // before the disk caught up). Nothing in it can be kept; it simply becomes the new store.
  const bool foundEmpty = IsEmptyStoreFile(path);
  const std::vector<std::filesystem::path> absentWalFiles = AbsentWalFiles(path);
  if (auto store = tryOpen()) {
    if (!foundEmpty) return {std::move(store), ""};
    std::string notice = fmt::format("preferences file {} was empty; started afresh in it", path.string());
    spdlog::warn("{}", notice);
    return {std::move(store), std::move(notice)};
  }
  if (problem.diskFull) {
    RemoveMadeByTheCheck(absentWalFiles);
    Values values;
    BadRows badRows;
    OpenProblem readProblem;
    const bool read = ReadWithoutWriting(path, values, badRows, readProblem);
    RemoveMadeByTheCheck(absentWalFiles);
    if (!read) {
      return cannotOpen(fmt::format("{}; reading it without writing failed too: {}", problem.reason,
                                    readProblem.reason));
    }
    std::string notice = fmt::format("cannot save to preferences file {}: {}; playing from its saved values, "
                                     "and progress will not be saved",
                                     path.string(), problem.reason);
    spdlog::warn("{}", notice);
    return {std::unique_ptr<SqlitePreferences>(
                new SqlitePreferences(path, std::move(lock), std::move(values), std::move(badRows), nullptr)),
            std::move(notice)};
  }
  if (!problem.damaged) return cannotOpen(problem.reason);
  RemoveMadeByTheCheck(absentWalFiles);

  std::error_code moveError;
  const std::filesystem::path movedTo = SetAsideDamagedFile(path, std::chrono::system_clock::now(), moveError);
  if (moveError) {
    return cannotOpen(fmt::format("it is damaged ({}) and could not be moved to {}: {}", problem.reason,
                                  movedTo.string(), moveError.message()));
  }
  std::string notice = fmt::format("preferences file {} was damaged ({}); moved it to {} and started afresh",
                                   path.string(), problem.reason, movedTo.string());
  spdlog::warn("{}", notice);
  if (auto store = tryOpen()) return {std::move(store), std::move(notice)};
  return cannotOpen(fmt::format("{} (the damaged file was moved to {})", problem.reason, movedTo.string()));
}

SqlitePreferences::SqlitePreferences(std::filesystem::path path, StoreLock lock, Values values, BadRows badRows,
                                     std::unique_ptr<StoreWriter> writer)
    : path_(std::move(path)),
      lock_(std::move(lock)),
      values_(std::move(values)),
      badRows_(std::move(badRows)),
      writer_(std::move(writer)),
      saving_(writer_ != nullptr) {}

SqlitePreferences::~SqlitePreferences() {
  Flush();
  // The file is closed before the lock goes.
  writer_.reset();
}

bool SqlitePreferences::IsSaving() const { return saving_; }

void SqlitePreferences::ReportWriterFailure() {
  if (!writer_) return;
  std::optional<std::string> failure = writer_->TakeFailure();
  if (!failure) return;
  saving_ = false;
  writer_.reset();
  Report(*failure);
}

void SqlitePreferences::FrameEnded(double seconds) {
  if (!writer_) return;
  writer_->FrameEnded(seconds);
  ReportWriterFailure();
}

void SqlitePreferences::Flush() {
  if (!writer_) return;
  writer_->Flush();
  ReportWriterFailure();
}

std::optional<PreferenceValue> SqlitePreferences::Find(std::string_view key) const {
  if (auto found = values_.find(key); found != values_.end()) return found->second;
  if (auto bad = badRows_.find(key); bad != badRows_.end()) {
    ReportBadValue(key, bad->second + "; it counts as absent");
  }
  return std::nullopt;
}

bool SqlitePreferences::Store(std::string_view key, const PreferenceValue& value) {
  auto found = values_.find(key);
  if (found == values_.end()) {
    values_.emplace(std::string(key), value);
  } else {
    found->second = value;
  }
  if (writer_) writer_->Write(key, value);
  return true;
}

}  // namespace larkspin
