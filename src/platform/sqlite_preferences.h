#pragma once
// Preferences kept in one SQLite file: every write is committed and synced before it returns,
// so progress survives a crash or a power cut straight after a purchase.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/preferences.h"
#include "platform/sqlite_handle.h"

namespace larkspin {

// Hears, as one line naming the file, what goes wrong with a store after it was opened.
using PreferencesProblemListener = std::function<void(const std::string& notice)>;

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
  // and a fresh store is started in its place; an empty file holds nothing to keep and becomes
  // the new store, with a notice.
  [[nodiscard]] static OpenResult Open(const std::filesystem::path& path);
  ~SqlitePreferences() override;

  // Problems are reported once each: the first write that fails (from then on no write touches
  // the file, so it keeps a consistent earlier state, and values live in memory so that play
  // goes on), and the first read that fails. Without a listener they go to the log.
  void SetProblemListener(PreferencesProblemListener listener);
  // False once a write has failed.
  bool IsSaving() const;

 private:
  SqlitePreferences(std::filesystem::path path, SqliteDatabase database, SqliteStatement select,
                    SqliteStatement upsert);

  std::optional<PreferenceValue> Find(std::string_view key) const override;
  bool Store(std::string_view key, const PreferenceValue& value) override;
  void Report(const std::string& notice) const;

  std::filesystem::path path_;
  SqliteDatabase database_;
  SqliteStatement select_;
  SqliteStatement upsert_;
  PreferencesProblemListener problemListener_;
  bool savingStopped_ = false;
  // Written after saving stopped; they hide the file's values.
  std::map<std::string, PreferenceValue, std::less<>> unsaved_;
  mutable bool readFailureReported_ = false;
};

}  // namespace larkspin
