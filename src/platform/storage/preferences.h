#pragma once
// Settings and progress that outlive a session ("TotalCash", "FirstTime", "Sound"), kept as
// typed values by key. A key holds one value of one type; writing another type replaces it, and
// nothing is ever deleted.

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace larkspin {

using PreferenceValue = std::variant<std::int32_t, float, std::string>;

// Hears a stored write: the key and the value as text (floats in their shortest exact form).
using PreferenceWriteListener = std::function<void(std::string_view key, std::string_view value)>;

// Hears, as one line naming the store, what goes wrong with it after it was opened.
using PreferencesProblemListener = std::function<void(const std::string& notice)>;

class Preferences {
 public:
  virtual ~Preferences() = default;

  bool HasKey(std::string_view key) const;

  // A key that is absent, or that holds another type, reads as `fallback`.
  std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view fallback = "") const;

  void SetInt(std::string_view key, std::int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  // Replaces the previous listener; an empty function stops the reports.
  void SetWriteListener(PreferenceWriteListener listener);

  // Without a listener, problems go to the log.
  void SetProblemListener(PreferencesProblemListener listener);
  // For a reader that finds a value it cannot use ("999 is outside 0 to 8"): reported once per
  // key, naming the key and the store.
  void ReportBadValue(std::string_view key, std::string_view problem) const;

  // The end of a frame that lasted `seconds`. A store that saves in the background waits here
  // only when it has fallen behind by more than it promises to lose.
  virtual void FrameEnded(double seconds);
  // Saves everything written so far before it returns: at a clean exit, a scene load, a loss of
  // focus.
  virtual void Flush();

 protected:
  void Report(const std::string& notice) const;

 private:
  // Where the values live, for messages: a file's path, or "memory".
  virtual std::string Where() const = 0;
  virtual std::optional<PreferenceValue> Find(std::string_view key) const = 0;
  // False when the value could not be kept; the backend has already logged why.
  virtual bool Store(std::string_view key, const PreferenceValue& value) = 0;

  void Write(std::string_view key, const PreferenceValue& value);

  PreferenceWriteListener writeListener_;
  PreferencesProblemListener problemListener_;
  mutable std::set<std::string, std::less<>> badValuesReported_;
};

}  // namespace larkspin
