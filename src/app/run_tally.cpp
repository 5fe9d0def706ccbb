/*
 * Stands between the game and the trace: each event is passed on unchanged, and the few kinds that
 * matter to the summary are counted on the way. Cash events also set the balance that the
 * preference listener compares writes with, so events sent straight to the trace would leave it
 * out of date.
 */
#include "app/run_tally.h"

#include "economy/cash_cause.h"

namespace larkspin {

namespace {

// The pointer leads into the caller's list and is good only as long as that list is.
const EventField* FieldNamed(std::initializer_list<EventField> fields, std::string_view name) {
  for (const EventField& field : fields)
    if (field.name == name) return &field;
  return nullptr;
}

// A field that is missing or holds another type than a 64-bit integer counts as 0.
std::int64_t NumberOf(std::initializer_list<EventField> fields, std::string_view name) {
  const EventField* field = FieldNamed(fields, name);
  const auto* number = field ? std::get_if<std::int64_t>(&field->value) : nullptr;
  return number ? *number : 0;
}

std::string_view TextOf(std::initializer_list<EventField> fields, std::string_view name) {
  const EventField* field = FieldNamed(fields, name);
  const auto* text = field ? std::get_if<std::string_view>(&field->value) : nullptr;
  return text ? *text : std::string_view();
}

}  // namespace

void RunTally::Report(std::string_view kind, std::initializer_list<EventField> fields) {
  if (kind == "cash") {
    CountCash(fields);
  } else if (kind == "spot_paid") {
    notesPaid_ += NumberOf(fields, "notes");
  } else if (kind == "customer_served") {
    ++customersServed_;
  }
  trace_.Report(kind, fields);
}

void RunTally::CountCash(std::initializer_list<EventField> fields) {
  const std::int64_t before = NumberOf(fields, "old");
  const std::int64_t after = NumberOf(fields, "new");
  // Set whatever the cause, even one that is not counted below.
  balance_ = static_cast<std::int32_t>(after);
  const std::string_view cause = TextOf(fields, "cause");
  if (cause == CashCauseName(CashCause::NoteCollected)) {
    ++notesCollected_;
  } else if (cause == CashCauseName(CashCause::CashLerp)) {
    ++cashLerpNotes_;
  } else if (cause == CashCauseName(CashCause::SpotPaid)) {
    // Paying lowers the balance, so old minus new is the amount: 500 to 450 adds 50.
    cashPaid_ += before - after;
  }
}

}  // namespace larkspin
