#include "platform/storage/store_writer.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/storage/saved_files_sync.h"
#include "platform/storage/sqlite_values.h"

namespace larkspin {

namespace {

#ifndef __EMSCRIPTEN__
// A checkpoint waits this long for a commit under way to end.
constexpr int kSyncBusyTimeoutMs = 1000;
#endif

// Frame times summed up drift by far less; a write exactly kMayLose old counts as older.
constexpr double kClockSlack = 1e-6;

std::string Exec(sqlite3* database, const char* sql) {
  if (sqlite3_exec(database, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return {};
  return sqlite3_errmsg(database);
}

}  // namespace

StoreWriter::StoreWriter(std::filesystem::path path, SqliteDatabase database, SqliteStatement upsert)
    : path_(std::move(path)), database_(std::move(database)), upsert_(std::move(upsert)) {
  saved_files::Track(database_.get());
#ifndef __EMSCRIPTEN__
  sqlite3* raw = nullptr;
  if (sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    syncDatabase_.reset(raw);
    sqlite3_busy_timeout(raw, kSyncBusyTimeoutMs);
    // The sync thread checkpoints instead of the commits.
    sqlite3_wal_autocheckpoint(database_.get(), 0);
    syncThread_ = std::thread([this] { Sync(); });
  } else {
    sqlite3_close(raw);
  }
  thread_ = std::thread([this] { Run(); });
#endif
}

StoreWriter::~StoreWriter() {
#ifdef __EMSCRIPTEN__
  CommitHandedOff();
#else
  {
    const std::lock_guard lock(mutex_);
    HandOff();
    stopping_ = true;
  }
  workArrived_.notify_one();
  syncWanted_.notify_one();
  thread_.join();
  if (syncThread_.joinable()) syncThread_.join();
  // Closed before the writer's connection, whose close syncs the file.
  syncDatabase_.reset();
#endif
  saved_files::Untrack(database_.get());
}

void StoreWriter::Write(std::string_view key, const PreferenceValue& value) {
  if (failed_) return;
  auto slot = handoff_.find(key);
  if (slot == handoff_.end()) slot = handoff_.emplace(std::string(key), Slot{value, false}).first;
  else slot->second.value = value;
  if (!slot->second.waiting) {
    slot->second.waiting = true;
    ++handoffCount_;
  }
  if (!handoffSince_) handoffSince_ = clock_;
#ifdef __EMSCRIPTEN__
  return;  // committed at the frame's end
#endif
  if (!mutex_.try_lock()) return;
  HandOff();
  mutex_.unlock();
}

void StoreWriter::HandOff() {
  if (handoffCount_ == 0) return;
  for (auto& [key, handed] : handoff_) {
    if (!handed.waiting) continue;
    handed.waiting = false;
    auto slot = slots_.find(key);
    if (slot == slots_.end()) slot = slots_.emplace(key, Slot{handed.value, false}).first;
    else slot->second.value = handed.value;
    if (!slot->second.waiting) {
      slot->second.waiting = true;
      ++waitingCount_;
    }
  }
  // The clock only goes forward: writes already waiting are the older ones.
  if (!waitingSince_) waitingSince_ = handoffSince_;
  handoffCount_ = 0;
  handoffSince_.reset();
  PublishOldest();
}

void StoreWriter::PublishOldest() {
  double oldest = std::numeric_limits<double>::infinity();
  if (waitingSince_) oldest = *waitingSince_;
  if (committingSince_) oldest = std::min(oldest, *committingSince_);
  oldestUnsaved_ = oldest;
}

bool StoreWriter::Unsaved(double madeBy) const {
  return (waitingSince_ && *waitingSince_ <= madeBy) || (committingSince_ && *committingSince_ <= madeBy);
}

void StoreWriter::FrameEnded(double seconds) {
  clock_ += seconds;
  if (failed_) return;
#ifdef __EMSCRIPTEN__
  CommitHandedOff();
  return;
#endif
  // A crash during the next frame, if it is as long as this one, may take only what was made
  // less than kMayLose before it.
  const double madeBy = clock_ + seconds - kMayLose + kClockSlack;
  if (OldestUnsaved() > madeBy) {
    if (handoffCount_ > 0 && mutex_.try_lock()) {
      HandOff();
      mutex_.unlock();
    }
    if (OldestUnsaved() <= clock_ - kMayLose / 2) workArrived_.notify_one();
    return;
  }
  std::unique_lock lock(mutex_);
  HandOff();
  workArrived_.notify_one();
  commitEnded_.wait(lock, [&] { return failed_ || !Unsaved(madeBy); });
}

double StoreWriter::OldestUnsaved() const {
  return std::min(handoffSince_.value_or(std::numeric_limits<double>::infinity()), oldestUnsaved_.load());
}

void StoreWriter::Flush() {
#ifdef __EMSCRIPTEN__
  CommitHandedOff();
  return;
#endif
  std::unique_lock lock(mutex_);
  HandOff();
  workArrived_.notify_one();
  commitEnded_.wait(lock, [&] { return failed_ || (waitingCount_ == 0 && !committingSince_); });
}

std::optional<std::string> StoreWriter::TakeFailure() {
  const std::lock_guard lock(mutex_);
  return std::exchange(unreportedFailure_, std::nullopt);
}

void StoreWriter::Run() {
  Batch batch;
  std::unique_lock lock(mutex_);
  for (;;) {
    workArrived_.wait_for(lock, kLookEvery, [&] { return stopping_ || waitingCount_ > 0; });
    if (waitingCount_ == 0) {
      // Closing the file syncs it.
      if (stopping_) return;
      continue;
    }
    batch.clear();
    for (auto& [key, slot] : slots_) {
      if (!slot.waiting) continue;
      batch.emplace_back(key, slot.value);
      slot.waiting = false;
    }
    waitingCount_ = 0;
    committingSince_ = std::exchange(waitingSince_, std::nullopt);
    PublishOldest();
    lock.unlock();
    std::string failure = Commit(batch);
    lock.lock();
    committingSince_.reset();
    PublishOldest();
    if (failure.empty() && !syncBy_) {
      syncBy_ = std::chrono::steady_clock::now() + kSyncWithin;
      syncWanted_.notify_one();
    }
    if (!failure.empty()) {
      failed_ = true;
      unreportedFailure_ = std::move(failure);
      // Nothing more reaches the file; the store keeps the values in memory.
      for (auto& [key, slot] : slots_) slot.waiting = false;
      waitingCount_ = 0;
      waitingSince_.reset();
      PublishOldest();
    }
    commitEnded_.notify_all();
    if (failed_) {
      workArrived_.wait(lock, [&] { return stopping_; });
      return;
    }
  }
}

// A checkpoint syncs the log, then the file; on a connection of its own it holds up no commit.
// One that cannot finish leaves the commits in the log, where they are still read; the next
// commit's sync tries again.
void StoreWriter::Sync() {
  std::unique_lock lock(mutex_);
  for (;;) {
    syncWanted_.wait(lock, [&] { return stopping_ || syncBy_; });
    if (stopping_) return;
    const std::chrono::steady_clock::time_point syncBy = *syncBy_;
    if (syncWanted_.wait_until(lock, syncBy, [&] { return stopping_; })) return;
    syncBy_.reset();
    lock.unlock();
    sqlite3_wal_checkpoint_v2(syncDatabase_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    lock.lock();
  }
}

// A page has no threads: the frame's writes are committed at its end, to the page's in-memory
// files, which the page copies to the browser's storage a moment later.
void StoreWriter::CommitHandedOff() {
  if (failed_ || handoffCount_ == 0) return;
  Batch batch;
  for (auto& [key, slot] : handoff_) {
    if (!slot.waiting) continue;
    batch.emplace_back(key, slot.value);
    slot.waiting = false;
  }
  handoffCount_ = 0;
  handoffSince_.reset();
  std::string failure = Commit(batch);
  if (failure.empty()) return;
  failed_ = true;
  unreportedFailure_ = std::move(failure);
}

std::string StoreWriter::Commit(const Batch& batch) {
  sqlite3* database = database_.get();
  std::string error = Exec(database, "BEGIN IMMEDIATE");
  std::string_view failedKey = batch.front().first;
  if (error.empty()) {
    for (const auto& [key, value] : batch) {
      sqlite3_stmt* upsert = upsert_.get();
      int resultCode = BindText(upsert, 1, key);
      if (resultCode == SQLITE_OK) resultCode = sqlite3_bind_int(upsert, 2, KindOf(value));
      if (resultCode == SQLITE_OK) resultCode = BindValue(upsert, 3, value);
      if (resultCode == SQLITE_OK) resultCode = sqlite3_step(upsert);
      sqlite3_reset(upsert);
      sqlite3_clear_bindings(upsert);
      if (resultCode != SQLITE_DONE) {
        error = sqlite3_errmsg(database);
        failedKey = key;
        break;
      }
    }
  }
  if (error.empty()) error = Exec(database, "COMMIT");
  if (error.empty()) {
    saved_files::Changed();
    return {};
  }
  // A failed COMMIT may leave the transaction open; the file keeps its last committed state.
  if (!sqlite3_get_autocommit(database)) Exec(database, "ROLLBACK");
  return fmt::format("cannot save preference '{}' to {}: {}; progress from now on will not be saved", failedKey,
                     path_.string(), error);
}

}  // namespace larkspin
