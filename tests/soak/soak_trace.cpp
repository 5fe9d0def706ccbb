/*
 * Turns a trace file into a SoakTrace one line at a time, or into a message at the first line that
 * won't do. KindOf picks the event's kind out of the raw text, so that kinds the checks don't use
 * cost no JSON parse; the others go through Parse and then the typed field readers. These helpers
 * report by throwing BadField, which ReadSoakTrace catches and turns into its returned string, so
 * nothing of a partly read trace gets out.
 */
#include "soak/soak_trace.h"

#include <fmt/format.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string_view>

namespace larkspin::soak {

namespace {

using nlohmann::json;

// Thrown for a line without what the soak reads: the field and what it should hold. ReadSoakTrace
// adds the file and the line.
struct BadField {
  std::string what;
};

// An integer JSON value is needed: 5 passes, 5.0 doesn't. Negative numbers pass, so an rss_kb of
// -1 gets as far as JudgeMemory.
std::int64_t Whole(const json& line, const char* field) {
  const auto found = line.find(field);
  if (found == line.end() || !found->is_number_integer()) {
    throw BadField{fmt::format("{}: expected a whole number", field)};
  }
  return found->get<std::int64_t>();
}

std::string Text(const json& line, const char* field) {
  const auto found = line.find(field);
  if (found == line.end() || !found->is_string()) {
    throw BadField{fmt::format("{}: expected a string", field)};
  }
  return found->get<std::string>();
}

double Number(const json& line, const char* field) {
  const auto found = line.find(field);
  if (found == line.end() || !found->is_number()) {
    throw BadField{fmt::format("{}: expected a number", field)};
  }
  return found->get<double>();
}

// The values fill HealthSample by position, so their order must follow its members; two whole
// numbers swapped here would still compile.
HealthSample ReadHealth(const json& line) {
  return {Number(line, "t"),         Whole(line, "pool_in_use"),    Whole(line, "pool_copies"),
          Text(line, "busiest"),      Whole(line, "busiest_in_use"), Whole(line, "rss_kb")};
}

SummaryLine ReadSummary(const json& line) {
  return {Whole(line, "balance"),         Whole(line, "unlocked_count"),
          Whole(line, "customers_served"), Whole(line, "notes_collected"),
          Whole(line, "cash_lerp_notes"),  Whole(line, "notes_paid"),
          Whole(line, "cash_paid"),        Whole(line, "lost"),
          Whole(line, "frames"),           Number(line, "wall_seconds")};
}

// The writer puts t, f and ev first, without spaces; only the lines the soak reads are parsed.
std::string_view KindOf(std::string_view text) {
  constexpr std::string_view kKey = "\"ev\":\"";
  const std::size_t start = text.find(kKey);
  if (start == std::string_view::npos) throw BadField{"ev: expected the event's kind"};
  const std::size_t from = start + kKey.size();
  const std::size_t end = text.find('"', from);
  if (end == std::string_view::npos) throw BadField{"ev: expected the event's kind"};
  return text.substr(from, end - from);
}

json Parse(std::string_view text) {
  // With exceptions off, text that won't parse comes back as a discarded value, which is no
  // object, so the one test below covers both.
  json line = json::parse(text, nullptr, false);
  if (!line.is_object()) throw BadField{"expected a JSON object"};
  return line;
}

void ReadLine(std::string_view text, SoakTrace& trace) {
  const std::string_view kind = KindOf(text);
  // Applies whatever the line's kind, so a second summary is refused too.
  if (trace.summary) throw BadField{"expected nothing after the summary"};
  if (kind == "health") {
    trace.health.push_back(ReadHealth(Parse(text)));
  } else if (kind == "summary") {
    trace.summary = ReadSummary(Parse(text));
  } else if (kind == "customer_served") {
    trace.lastSale = Number(Parse(text), "t");
  } else if (kind == "unlocked") {
    trace.lastUnlock = Number(Parse(text), "t");
  }
}

}  // namespace

std::variant<SoakTrace, std::string> ReadSoakTrace(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return fmt::format("{}: cannot read the trace", file.string());
  SoakTrace trace;
  int number = 0;
  for (std::string text; std::getline(in, text);) {
    // Counted before the read, so the first line is 1; a blank line counts too and fails in
    // KindOf.
    ++number;
    try {
      ReadLine(text, trace);
    } catch (const BadField& bad) {
      return fmt::format("{}:{}: {}", file.string(), number, bad.what);
    }
  }
  return trace;
}

}  // namespace larkspin::soak
