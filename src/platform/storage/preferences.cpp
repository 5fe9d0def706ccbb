/*
 * Builds typed access on two operations that the stores supply, `Find` and `Store`. Typed reads
 * pass through `ValueOr`, which covers missing keys and other types. Setters pass through `Write`,
 * which stores first and then tells the write listener. Problems go to the problem listener, or to
 * the log when there is none.
 */
#include "platform/storage/preferences.h"

#include <fmt/format.h>

#include "platform/core/log.h"

#include <utility>

namespace larkspin {

namespace {

template <typename T>
T ValueOr(const std::optional<PreferenceValue>& found, T fallback) {
  if (found) {
    // Types must match exactly: an integer 3 read through `GetFloat` gives the fallback, not 3.0.
    if (const T* value = std::get_if<T>(&*found)) return *value;
  }
  return fallback;
}

}  // namespace

bool Preferences::HasKey(std::string_view key) const { return Find(key).has_value(); }

std::int32_t Preferences::GetInt(std::string_view key, std::int32_t fallback) const {
  return ValueOr(Find(key), fallback);
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
  return ValueOr(Find(key), fallback);
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
  return ValueOr(Find(key), std::string(fallback));
}

void Preferences::SetInt(std::string_view key, std::int32_t value) { Write(key, value); }

void Preferences::SetFloat(std::string_view key, float value) { Write(key, value); }

void Preferences::SetString(std::string_view key, std::string_view value) {
  Write(key, std::string(value));
}

void Preferences::SetWriteListener(PreferenceWriteListener listener) {
  writeListener_ = std::move(listener);
}

void Preferences::SetProblemListener(PreferencesProblemListener listener) {
  problemListener_ = std::move(listener);
}

void Preferences::ReportBadValue(std::string_view key, std::string_view problem) const {
  // One report per key, even if a later problem differs, so a bad value that is read repeatedly
  // does not flood the listener.
  if (badValuesReported_.contains(key)) return;
  badValuesReported_.emplace(key);
  Report(fmt::format("preference '{}' in {}: {}", key, Where(), problem));
}

void Preferences::FrameEnded(double) {}

void Preferences::Flush() {}

void Preferences::Report(const std::string& notice) const {
  if (problemListener_) {
    problemListener_(notice);
  } else {
    spdlog::warn("{}", notice);
  }
}

void Preferences::Write(std::string_view key, const PreferenceValue& value) {
  // A write the store turns down is not announced.
  if (!Store(key, value) || !writeListener_) return;
  // The text carries no type: integer 3 and string "3" both arrive as 3.
  writeListener_(key, std::visit([](const auto& v) { return fmt::format("{}", v); }, value));
}

}  // namespace larkspin
