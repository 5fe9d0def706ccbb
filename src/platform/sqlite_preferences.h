#pragma once
// Preferences kept in one SQLite file: every write is committed and synced before it returns,
// so progress survives a crash or a power cut straight after a purchase.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/preferences.h"
#include "platform/sqlite_handle.h"

namespace larkspin {

class SqlitePreferences final : public Preferences {
 public:
  struct [[nodiscard]] OpenResult {
    // Null when no store could be opened at the path.
    std::unique_ptr<SqlitePreferences> store;
    // Empty after a clean open. Otherwise what happened, naming the paths involved: why the
    // store could not be opened, or where a damaged file was moved before starting afresh.
    std::string notice;
  };

  // Creates the file and its parent directories when missing. A file that is not a sound store
  // of ours (not SQLite, damaged, or with another table layout) is set aside, never deleted,
  // and a fresh store is started in its place; an empty file simply becomes the new store.
  [[nodiscard]] static OpenResult Open(const std::filesystem::path& path);

 private:
  SqlitePreferences(std::filesystem::path path, SqliteDatabase database, SqliteStatement select,
                    SqliteStatement upsert);

  std::optional<PreferenceValue> Find(std::string_view key) const override;
  bool Store(std::string_view key, const PreferenceValue& value) override;

  std::filesystem::path path_;
  SqliteDatabase database_;
  SqliteStatement select_;
  SqliteStatement upsert_;
};

}  // namespace larkspin
