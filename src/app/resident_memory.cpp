#include "app/resident_memory.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <charconv>

#ifdef __EMSCRIPTEN__
#include <emscripten/heap.h>
#endif

namespace larkspin {

#ifdef __EMSCRIPTEN__
// The browser has no /proc: the program's memory is its WebAssembly heap, which only grows.
std::optional<std::int64_t> ResidentKibibytes() {
  return static_cast<std::int64_t>(emscripten_get_heap_size() / 1024);
}
#else

namespace {

// Skips the spaces before a number and reads it; none when there is no number there.
std::optional<std::int64_t> ReadNumber(const char*& at, const char* end) {
  while (at != end && *at == ' ') ++at;
  std::int64_t number = 0;
  const auto [stop, error] = std::from_chars(at, end, number);
  if (error != std::errc() || stop == at) return std::nullopt;
  at = stop;
  return number;
}

}  // namespace

std::optional<std::int64_t> ResidentKibibytes() {
  const int file = open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
  if (file < 0) return std::nullopt;
  // Seven numbers of pages; far shorter than the buffer.
  std::array<char, 160> text;
  const ssize_t got = read(file, text.data(), text.size());
  close(file);
  if (got <= 0) return std::nullopt;
  const char* at = text.data();
  const char* end = text.data() + got;
  if (!ReadNumber(at, end)) return std::nullopt;
  const std::optional<std::int64_t> residentPages = ReadNumber(at, end);
  const long pageBytes = sysconf(_SC_PAGESIZE);
  if (!residentPages || pageBytes <= 0) return std::nullopt;
  return *residentPages * (pageBytes / 1024);
}

#endif

}  // namespace larkspin
