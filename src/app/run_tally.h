#pragma once
// The run's own count of what the game reported, for the summary at its end. Every report is
// passed on to the trace unchanged; on the way the tally keeps:
//   customers_served  "customer_served" reports: demands handed over in full at a table (a
//                     customer buying at two tables is served twice);
//   notes_collected   "cash" reports of cause note_collected: notes taken from money stacks, 2 each;
//   cash_lerp_notes   "cash" reports of cause cash_lerp: notes sent up by cash stacks, 1 each;
//   notes_paid        notes that fell from the counter onto unlock spots ("notes" of "spot_paid");
//   cash_paid         what those notes took from the balance (old - new of "cash" spot_paid),
//                     which is notes_paid less the notes that fell on an empty balance.
// In a new game with no other cause, the balance at the end is therefore
//   75 + 2 x notes_collected + cash_lerp_notes - cash_paid.
// It also keeps the balance the last "cash" report left, so that a write of the balance that no
// report claimed can be told (see preference_trace.h).

#include <cstdint>

#include "platform/services/services.h"

namespace larkspin {

class RunTally final : public EventReporter {
 public:
  // `balance`: the stored balance when the run starts (0 while nothing is stored).
  RunTally(EventReporter& trace, std::int32_t balance) : trace_(trace), balance_(balance) {}

  void Report(std::string_view kind, std::initializer_list<EventField> fields) override;

  std::int32_t Balance() const { return balance_; }
  std::int64_t CustomersServed() const { return customersServed_; }
  std::int64_t NotesCollected() const { return notesCollected_; }
  std::int64_t CashLerpNotes() const { return cashLerpNotes_; }
  std::int64_t NotesPaid() const { return notesPaid_; }
  std::int64_t CashPaid() const { return cashPaid_; }

 private:
  void CountCash(std::initializer_list<EventField> fields);

  EventReporter& trace_;
  std::int32_t balance_;
  std::int64_t customersServed_ = 0;
  std::int64_t notesCollected_ = 0;
  std::int64_t cashLerpNotes_ = 0;
  std::int64_t notesPaid_ = 0;
  std::int64_t cashPaid_ = 0;
};

}  // namespace larkspin
