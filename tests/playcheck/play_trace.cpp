/*
 * Turns the line-by-line JSON trace of one run into a PlayTrace. ReadPlayTrace loads the file and
 * hands its text to ParsePlayTrace, which feeds the non-empty lines to a Reader and takes the
 * collected trace after the last one. The Reader chooses a branch by event kind and parses the
 * JSON where the check needs its fields. The helpers report bad input by throwing BadField, which
 * ParsePlayTrace turns into a returned message. The shop_parts line has to come before the item
 * moves, because it supplies the paths they are matched against.
 */
#include "playcheck/play_trace.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>

namespace larkspin::playcheck {

namespace {

using nlohmann::json;

// Thrown for a line without what the check reads; ParsePlayTrace adds the file and the line.
struct BadField {
  std::string what;
};

// The reference points into `line`, so it is good only while the parsed object lives; the typed
// readers below copy the value out.
const json& Field(const json& line, const char* field) {
  const auto found = line.find(field);
  if (found == line.end()) throw BadField{fmt::format("{}: expected the field", field)};
  return *found;
}

std::int64_t Whole(const json& line, const char* field) {
  const json& value = Field(line, field);
  // A float is refused even when its value is whole, as 3.0 is, and so is true: a flag such as
  // complete has to be written as 0 or 1.
  if (!value.is_number_integer()) throw BadField{fmt::format("{}: expected a whole number", field)};
  return value.get<std::int64_t>();
}

std::string Text(const json& line, const char* field) {
  const json& value = Field(line, field);
  if (!value.is_string()) throw BadField{fmt::format("{}: expected a string", field)};
  return value.get<std::string>();
}

double Number(const json& line, const char* field) {
  const json& value = Field(line, field);
  // Integers pass too, so a time written as 20 reads as 20.0.
  if (!value.is_number()) throw BadField{fmt::format("{}: expected a number", field)};
  return value.get<double>();
}

// The writer puts t, f and ev first, without spaces; only the lines the check reads are parsed.
std::string_view KindOf(std::string_view text) {
  // Matched byte for byte: with a space after the colon the kind would not be found and the line
  // would be refused.
  constexpr std::string_view kKey = "\"ev\":\"";
  const std::size_t start = text.find(kKey);
  if (start == std::string_view::npos) throw BadField{"ev: expected the event's kind"};
  const std::size_t from = start + kKey.size();
  const std::size_t end = text.find('"', from);
  if (end == std::string_view::npos) throw BadField{"ev: expected the event's kind"};
  return text.substr(from, end - from);
}

json Parse(std::string_view text) {
  // With exceptions switched off, malformed text comes back as a discarded value. That is not an
  // object, so the next test covers bad syntax as well as arrays and bare values.
  json line = json::parse(text, nullptr, false);
  if (!line.is_object()) throw BadField{"expected a JSON object"};
  return line;
}

std::vector<std::string> SplitPaths(const std::string& joined) {
  std::vector<std::string> paths;
  std::stringstream in(joined);
  for (std::string path; std::getline(in, path, ',');)
    if (!path.empty()) paths.push_back(path);
  return paths;
}

// "Ring:3,Diamond:1" gives "Ring".
std::string FirstKind(const std::string& demands) {
  const std::size_t colon = demands.find(':');
  // Refuses both "Ring" and ":3"; what follows the colon is not looked at.
  if (colon == std::string::npos || colon == 0) throw BadField{"demands: expected kind:quantity"};
  return demands.substr(0, colon);
}

bool Names(const std::vector<std::string>& paths, const std::string& path) {
  return std::find(paths.begin(), paths.end(), path) != paths.end();
}

class Reader {
 public:
  void Line(std::string_view text) {
    const std::string_view kind = KindOf(text);
    // A second summary is refused as well, so the end time and the totals come from a single line.
    if (trace_.summary) throw BadField{"expected nothing after the summary"};
    if (kind == "item_moved") {
      // The busiest line by far: parsed only when it may touch a bin or a trolley.
      if (!MayMatter(text)) return;
      Moved(Parse(text));
    } else if (kind == "customer_spawned") {
      const json line = Parse(text);
      trace_.spawned.push_back({Number(line, "t"), Whole(line, "customer"), FirstKind(Text(line, "demands"))});
    } else if (kind == "customer_served") {
      const json line = Parse(text);
      trace_.served.push_back({Number(line, "t"), Whole(line, "customer"), Text(line, "table"), Whole(line, "jewels")});
    } else if (kind == "customer_paid") {
      const json line = Parse(text);
      trace_.paid.push_back({Number(line, "t"), Whole(line, "customer"), Text(line, "table"), Whole(line, "notes"),
                             Whole(line, "complete") != 0});
    } else if (kind == "customer_left") {
      const json line = Parse(text);
      // emplace keeps the first exit when a customer's is written twice.
      trace_.left.emplace(Whole(line, "customer"), Number(line, "t"));
    } else if (kind == "unlocked") {
      const json line = Parse(text);
      trace_.unlocked.push_back({Number(line, "t"), Whole(line, "index"), Text(line, "name")});
    } else if (kind == "shop_parts") {
      const json line = Parse(text);
      bins_ = SplitPaths(Text(line, "bins"));
      trolleyLoads_ = SplitPaths(Text(line, "trolley_loads"));
      trolleyTargets_ = SplitPaths(Text(line, "trolley_targets"));
      // A later shop_parts line replaces the earlier paths, so their quoted forms have to go too.
      quoted_.clear();
      // The targets are left out: a move into one counts only when it comes from a trolley load,
      // so its line already holds a quoted path.
      for (const auto* paths : {&bins_, &trolleyLoads_})
        for (const std::string& path : *paths) quoted_.push_back(fmt::format("\"{}\"", path));
    } else if (kind == "item_astray") {
      const json line = Parse(text);
      trace_.faults.push_back({Number(line, "t"), "item_astray",
                               fmt::format("{} at ({:.2f}, {:.2f}, {:.2f}) in {}", Text(line, "item"),
                                           Number(line, "x"), Number(line, "y"), Number(line, "z"),
                                           Text(line, "stack"))});
    } else if (kind == "bin_stuck") {
      const json line = Parse(text);
      trace_.faults.push_back({Number(line, "t"), "bin_stuck", Text(line, "item")});
    } else if (kind == "marker_missing") {
      const json line = Parse(text);
      trace_.faults.push_back({Number(line, "t"), "marker_missing", Text(line, "stack")});
    } else if (kind == "summary") {
      const json line = Parse(text);
      trace_.end = Number(line, "t");
      trace_.summary = PlaySummary{Whole(line, "unlocked_count"), Whole(line, "inventory_entries"),
                                   Whole(line, "customers_served"), Whole(line, "lost"),
                                   Number(line, "wall_seconds")};
    }
  }

  PlayTrace Take() { return std::move(trace_); }

 private:
  // A cheap text search before the costly parse. The quotes make it match whole paths:
  // "TrashBin/Heap" is not found in "TrashBin/Heap/Stone1". A hit in some other field only costs a
  // parse, since Moved compares from and to exactly. Until shop_parts is read the list is empty
  // and moves are skipped.
  bool MayMatter(std::string_view text) const {
    return std::any_of(quoted_.begin(), quoted_.end(),
                       [&](const std::string& path) { return text.find(path) != text.npos; });
  }

  void Moved(const json& line) {
    const std::string from = Text(line, "from");
    const std::string to = Text(line, "to");
    const double time = Number(line, "t");
    if (Names(bins_, to)) ++trace_.binned;
    // A load counts only from the pool: "pool" to "Trolley/Load" is a load, and "Trolley/Load" to
    // "StonePile" is an unload.
    if (Names(trolleyLoads_, to) && from == "pool") trace_.trolleyLoads.push_back(time);
    if (Names(trolleyLoads_, from) && Names(trolleyTargets_, to)) trace_.trolleyUnloads.push_back(time);
  }

  PlayTrace trace_;
  std::vector<std::string> bins_;
  std::vector<std::string> trolleyLoads_;
  std::vector<std::string> trolleyTargets_;
  // The bins' and loads' paths in quotes, as a line names them.
  std::vector<std::string> quoted_;
};

}  // namespace

std::variant<PlayTrace, std::string> ParsePlayTrace(const std::string& text, const std::string& name) {
  Reader reader;
  std::istringstream in(text);
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    // Counted before blank lines are skipped, so the number in a problem is the line's place in
    // the file.
    ++number;
    if (line.empty()) continue;
    try {
      reader.Line(line);
    } catch (const BadField& bad) {
      return fmt::format("{}:{}: {}", name, number, bad.what);
    }
  }
  PlayTrace trace = reader.Take();
  // Judge reads the summary without testing for it, so a trace must not be returned without one.
  if (!trace.summary) return fmt::format("{}: expected a summary line at the end: the run did not finish", name);
  return trace;
}

std::variant<PlayTrace, std::string> ReadPlayTrace(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return fmt::format("{}: cannot be read", file.string());
  std::ostringstream text;
  // An empty file yields empty text here and is then reported as a run without its summary.
  text << in.rdbuf();
  return ParsePlayTrace(text.str(), file.string());
}

}  // namespace larkspin::playcheck
