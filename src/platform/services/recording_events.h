#pragma once
// An event listener that only remembers: tests read back which events the game reported, in
// order, with their fields.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/services/services.h"

namespace larkspin {

struct RecordedEvent {
  using Value = std::variant<std::int64_t, double, std::string>;

  std::string kind;
  std::vector<std::pair<std::string, Value>> fields;

  // Whether the event has the field at all.
  bool Has(std::string_view name) const { return Find(name) != nullptr; }
  // The field's number, or 0 when it is absent or not a whole number.
  std::int64_t Number(std::string_view name) const {
    const Value* value = Find(name);
    const auto* number = value ? std::get_if<std::int64_t>(value) : nullptr;
    return number ? *number : 0;
  }
  // The field's text, or "" when it is absent or not text.
  std::string Text(std::string_view name) const {
    const Value* value = Find(name);
    const auto* text = value ? std::get_if<std::string>(value) : nullptr;
    return text ? *text : std::string();
  }
  const Value* Find(std::string_view name) const {
    for (const auto& [fieldName, value] : fields)
      if (fieldName == name) return &value;
    return nullptr;
  }
};

class RecordingEvents : public EventReporter {
 public:
  void Report(std::string_view kind, std::initializer_list<EventField> fields) override {
    RecordedEvent& event = events_.emplace_back();
    event.kind = kind;
    for (const EventField& field : fields) {
      const auto copy = [](auto value) -> RecordedEvent::Value {
        if constexpr (std::is_same_v<decltype(value), std::string_view>)
          return std::string(value);
        else
          return value;
      };
      event.fields.emplace_back(std::string(field.name), std::visit(copy, field.value));
    }
  }

  const std::vector<RecordedEvent>& Events() const { return events_; }
  std::vector<RecordedEvent> OfKind(std::string_view kind) const {
    std::vector<RecordedEvent> found;
    for (const RecordedEvent& event : events_)
      if (event.kind == kind) found.push_back(event);
    return found;
  }
  void Clear() { events_.clear(); }

 private:
  std::vector<RecordedEvent> events_;
};

}  // namespace larkspin
