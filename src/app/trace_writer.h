#pragma once
// The run's trace: one JSON object per line, flushed as it is written, so a reader can follow a
// run that is still going or that was killed. Every line has "t" (game seconds), "f" (the frame)
// and "ev" (the kind), then the event's own fields:
//   item_moved        item, kind (name, or the number of a value outside the four kinds), from
//                     (path of the stack's object, or "pool"), to
//   customer_spawned  customer (the visit's number, from 1), pool (pool name), demands
//                     ("Diamond:3,Ring:2": kind and quantity, comma-separated, in demand order)
//   customer_served   customer, table (the table's kind), jewels (handed over for the demand)
//   customer_paid     customer, table, notes (laid), complete (0: cut short by the exit)
//   customer_left     customer, jewels (carried out)
//   cash              old, new, cause (see CashCause; "unknown": a write nobody reported)
//   spot_paid         spot (ItemIndex), remaining (price left), notes (fell), paid (taken)
//   unlocked          index, name
//   tutorial_step     index
//   design_event      name, value
//   pref_written      key, value
//   pref_unsaved      key, value: written after the preferences file stopped saving, so kept in
//                     memory only
//   health            pool_in_use, pool_copies, rss_kb: every 60 game seconds and before the
//                     summary (run_health.h)
//   shop_parts, item_astray, bin_stuck, marker_missing
//                     what the watch of the running shop saw (play_watch.h)
//   summary           the last line (run_summary.h): reports after it are not written
// A customer started by hand rather than by the spawner is customer 0.

#include <cstdint>
#include <sys/types.h>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <variant>

#include "platform/services/services.h"

namespace larkspin {

class TraceWriter final : public EventReporter {
 public:
  // A string field that holds `secret` (when not empty) is written as "(hidden)", whatever
  // reports it. A line that cannot be written (a full disk) is said once on `problems`; the
  // trace then ends at the last whole line and takes no more. The writer, or "file: what went
  // wrong".
  static std::variant<std::unique_ptr<TraceWriter>, std::string> Open(
      const std::filesystem::path& file, std::string secret, std::ostream& problems);
  ~TraceWriter() override;
  TraceWriter(const TraceWriter&) = delete;
  TraceWriter& operator=(const TraceWriter&) = delete;

  // Stamps the reports from here on: the frame about to be stepped and its start in game time.
  void SetFrame(std::uint64_t frame, double time) {
    frame_ = frame;
    time_ = time;
  }
  void Report(std::string_view kind, std::initializer_list<EventField> fields) override;
  // Whether every line reported so far is in the file.
  bool Complete() const { return !failed_; }

 private:
  TraceWriter(int fd, std::filesystem::path path, std::string secret, std::ostream& problems)
      : fd_(fd), path_(std::move(path)), secret_(std::move(secret)), problems_(problems) {}
  void Fail(int error);

  // Written straight to the file, a line at a time, so that nothing waits in a buffer.
  int fd_;
  std::filesystem::path path_;
  std::string secret_;
  std::ostream& problems_;
  // Bytes of whole lines known to be in the file.
  off_t written_ = 0;
  bool failed_ = false;
  std::uint64_t frame_ = 0;
  double time_ = 0.0;
  bool ended_ = false;
};

}  // namespace larkspin
