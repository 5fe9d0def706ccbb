#include "app/trace_writer.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

namespace larkspin {

std::variant<std::unique_ptr<TraceWriter>, std::string> TraceWriter::Open(
    const std::filesystem::path& file, std::string secret) {
  std::FILE* opened = std::fopen(file.c_str(), "w");
  if (!opened) {
    return fmt::format("{}: cannot write the trace file: {}", file.string(), std::strerror(errno));
  }
  return std::unique_ptr<TraceWriter>(new TraceWriter(opened, std::move(secret)));
}

TraceWriter::~TraceWriter() { std::fclose(file_); }

void TraceWriter::Report(std::string_view kind, std::initializer_list<EventField> fields) {
  // What the scene reports while it is taken down after the run is no part of the run.
  if (ended_) return;
  ended_ = kind == "summary";
  // Ordered, so that every line starts with t, f and ev.
  nlohmann::ordered_json line;
  line["t"] = time_;
  line["f"] = frame_;
  line["ev"] = kind;
  for (const EventField& field : fields) {
    auto& value = line[std::string(field.name)];
    if (const auto* text = std::get_if<std::string_view>(&field.value)) {
      const bool secret = !secret_.empty() && text->find(secret_) != std::string_view::npos;
      value = secret ? std::string_view("(hidden)") : *text;
    } else {
      std::visit([&value](auto number) { value = number; }, field.value);
    }
  }
  // Invalid UTF-8 in an object name must not end the run.
  const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  std::fputs(text.c_str(), file_);
  std::fputc('\n', file_);
  std::fflush(file_);
}

}  // namespace larkspin
