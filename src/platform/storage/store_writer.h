#pragma once
// Commits a store's writes on a thread of its own, so that a frame never waits for the disk.
// The thread takes the latest value of every key written since its last commit and commits them
// in one transaction; a key written ten times while a commit is under way costs one row.
//
// The game's clock bounds what a crash can take: at the end of each frame the store waits,
// should the thread have fallen that far behind, until every write made more than kMayLose of
// game time before the next frame's end is committed. In play at the frame rate that never
// happens; a run far faster than real time is held back to the disk's pace.
//
// The frame does not wake the thread: waking it is a system call, and the woken thread may take
// the frame's processor for milliseconds. The thread looks for writes every kLookEvery of wall
// time by itself, well inside kMayLose of play at the frame rate; only a run faster than real
// time, whose writes grow half of kMayLose old before the thread looks, wakes it from the frame.
//
// A commit reaches the operating system at once, which keeps it through a crash of the game;
// the disk itself is synced (a checkpoint, on a thread and connection of its own) within
// kSyncWithin of wall time after a commit, so a power cut can take that much more.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/storage/preferences.h"
#include "platform/storage/sqlite_handle.h"

namespace larkspin {

class StoreWriter {
 public:
  // Game seconds of writes that a crash may take with it.
  static constexpr double kMayLose = 0.1;
  static constexpr std::chrono::seconds kSyncWithin{1};
  static constexpr std::chrono::milliseconds kLookEvery{20};

  // `database` is handed over with the store's table made; `upsert` writes one key.
  StoreWriter(std::filesystem::path path, SqliteDatabase database, SqliteStatement upsert);
  // Commits what is still waiting, then closes the file.
  ~StoreWriter();
  StoreWriter(const StoreWriter&) = delete;
  StoreWriter& operator=(const StoreWriter&) = delete;

  // The calls below come from the main loop only.
  void Write(std::string_view key, const PreferenceValue& value);
  void FrameEnded(double seconds);
  void Flush();
  // The first commit that failed, once, naming the key and the file; from then on nothing is
  // committed, so the file keeps the state of the last commit that succeeded.
  std::optional<std::string> TakeFailure();

 private:
  struct Slot {
    PreferenceValue value;
    bool waiting = false;
  };
  using Batch = std::vector<std::pair<std::string, PreferenceValue>>;

  // Under the lock: hands the main loop's writes to the thread.
  void HandOff();
  // Under the lock: publishes when the oldest write not yet committed was made.
  void PublishOldest();
  // When the oldest write that is not yet committed was made, as far as the main loop knows
  // without the lock; infinite when there is none.
  double OldestUnsaved() const;
  void Run();
  // Without threads (a web page): commits the main loop's writes there and then.
  void CommitHandedOff();
  // Empty when the batch is committed; otherwise why not.
  std::string Commit(const Batch& batch);
  // The sync thread's loop.
  void Sync();
  bool Unsaved(double madeBy) const;

  const std::filesystem::path path_;
  // The sync thread's connection is closed first.
  SqliteDatabase database_;
  SqliteStatement upsert_;
  SqliteDatabase syncDatabase_;

  // The main loop's own: its writes not yet handed over, and the game clock. It takes the lock
  // only when the thread is not holding it, unless a write is about to be kMayLose old, so a
  // thread that lost its processor while holding the lock holds up no frame.
  std::map<std::string, Slot, std::less<>> handoff_;
  std::size_t handoffCount_ = 0;
  std::optional<double> handoffSince_;
  double clock_ = 0.0;

  std::mutex mutex_;
  std::condition_variable workArrived_;
  std::condition_variable commitEnded_;
  std::condition_variable syncWanted_;
  // Every key handed over, each with its latest value; `waiting` until the thread takes it.
  std::map<std::string, Slot, std::less<>> slots_;
  std::size_t waitingCount_ = 0;
  // When the oldest write not yet taken, and the oldest in the commit under way, were made.
  std::optional<double> waitingSince_;
  std::optional<double> committingSince_;
  // The earlier of the two, infinite when there is none, for the main loop to read without the
  // lock.
  std::atomic<double> oldestUnsaved_{std::numeric_limits<double>::infinity()};
  // When the first commit not yet synced must be.
  std::optional<std::chrono::steady_clock::time_point> syncBy_;
  bool stopping_ = false;
  std::atomic<bool> failed_{false};
  std::optional<std::string> unreportedFailure_;
  std::thread thread_;
  std::thread syncThread_;
};

}  // namespace larkspin
