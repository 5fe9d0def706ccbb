#pragma once
// Preferences kept in one SQLite file. Reads are answered from memory, which holds every value
// of the file from the open on and every write at once; writes reach the file through a
// StoreWriter, so a frame never waits for the disk and a crash takes at most the last
// StoreWriter::kMayLose seconds of play. A lock held for the whole run keeps a second copy of
// the game away from the file.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/preferences.h"
#include "platform/storage/store_lock.h"
#include "platform/storage/store_writer.h"

namespace larkspin {

class SqlitePreferences final : public Preferences {
 public:
  struct [[nodiscard]] OpenResult {
    // Null when no store could be opened at the path.
    std::unique_ptr<SqlitePreferences> store;
    // Empty after a clean open. Otherwise what happened, naming the paths involved: why the
    // store could not be opened, where a damaged file was moved before starting afresh, or that
    // the disk is full and the saved values are played without saving.
    std::string notice;
    // Another process holds the store; `notice` says which file and which process.
    bool inUse = false;
  };

  // Creates the file and its parent directories when missing. A file that is not a sound store
  // of ours (not SQLite, damaged, or with another table layout) is set aside, never deleted,
  // and a fresh store is started in its place; an empty file holds nothing to keep and becomes
  // the new store, with a notice. A file that cannot be opened for writing because the disk is
  // full is read as it stands, and nothing is saved.
  [[nodiscard]] static OpenResult Open(const std::filesystem::path& path);
  // Saves what is still waiting.
  ~SqlitePreferences() override;

  // Problems after the open are reported once each: the first write that cannot be saved (from
  // then on no write touches the file, so it keeps a consistent earlier state, and values live
  // in memory so that play goes on), and each key whose stored value is none of ours.
  // False once a write could not be saved, and from the start when the disk was full.
  bool IsSaving() const;

  void FrameEnded(double seconds) override;
  void Flush() override;

 private:
  using Values = std::map<std::string, PreferenceValue, std::less<>>;
  // Keys whose rows hold no value of ours, with what they hold.
  using BadRows = std::map<std::string, std::string, std::less<>>;

  SqlitePreferences(std::filesystem::path path, StoreLock lock, Values values, BadRows badRows,
                    std::unique_ptr<StoreWriter> writer);

  std::string Where() const override { return path_.string(); }
  std::optional<PreferenceValue> Find(std::string_view key) const override;
  bool Store(std::string_view key, const PreferenceValue& value) override;
  void ReportWriterFailure();

  std::filesystem::path path_;
  // Released last, once the writer has closed the file.
  StoreLock lock_;
  Values values_;
  BadRows badRows_;
  // None when nothing is saved: the disk was full at the open, or a commit failed.
  std::unique_ptr<StoreWriter> writer_;
  bool saving_ = true;
};

}  // namespace larkspin
