#include "app/trace_writer.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

namespace larkspin {

std::variant<std::unique_ptr<TraceWriter>, std::string> TraceWriter::Open(
    const std::filesystem::path& file, std::string secret, std::ostream& problems) {
  const int opened = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (opened < 0) {
    return fmt::format("{}: cannot write the trace file: {}", file.string(), std::strerror(errno));
  }
  return std::unique_ptr<TraceWriter>(new TraceWriter(opened, file, std::move(secret), problems));
}

TraceWriter::~TraceWriter() { ::close(fd_); }

void TraceWriter::Fail(int error) {
  failed_ = true;
  // Half a line would read as a damaged trace; the whole lines before it stay.
  const bool cut = ::ftruncate(fd_, written_) == 0;
  problems_ << fmt::format("larkspin: {}: cannot write the trace: {}; it is incomplete{}\n", path_.string(),
                           std::strerror(error), cut ? ", ending at its last whole line" : "");
}

void TraceWriter::Report(std::string_view kind, std::initializer_list<EventField> fields) {
  // What the scene reports while it is taken down after the run is no part of the run.
  if (failed_ || ended_) return;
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
  std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  text += '\n';
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t wrote = ::write(fd_, text.data() + done, text.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote < 0) return Fail(errno);
    done += static_cast<std::size_t>(wrote);
  }
  written_ += static_cast<off_t>(text.size());
}

}  // namespace larkspin
