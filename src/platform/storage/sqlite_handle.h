#pragma once
// Owning handles for SQLite connections and prepared statements. A statement must be destroyed
// before its connection, so declare it after the connection it came from.

#include <sqlite3.h>

#include <memory>

namespace larkspin {

struct CloseSqliteDatabase {
  void operator()(sqlite3* database) const { sqlite3_close(database); }
};

struct FinalizeSqliteStatement {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

using SqliteDatabase = std::unique_ptr<sqlite3, CloseSqliteDatabase>;
using SqliteStatement = std::unique_ptr<sqlite3_stmt, FinalizeSqliteStatement>;

}  // namespace larkspin
