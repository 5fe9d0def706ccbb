#pragma once
// A name of a timed sequence or delayed call, kept inline so that scheduling never allocates.

#include <cassert>
#include <string_view>

namespace larkspin {

class ShortName {
 public:
  static constexpr std::size_t kCapacity = 39;

  ShortName() = default;
  ShortName(std::string_view text) {  // NOLINT: implicit from literals
    assert(text.size() <= kCapacity && "name too long for a sequence or delayed call");
    length_ = text.size() < kCapacity ? text.size() : kCapacity;
    text.copy(chars_, length_);  // unlike memcpy, fine for the empty name's null data
    chars_[length_] = '\0';
  }
  ShortName(const char* text) : ShortName(std::string_view(text)) {}  // NOLINT

  std::string_view View() const { return {chars_, length_}; }
  bool operator==(std::string_view other) const { return View() == other; }

 private:
  char chars_[kCapacity + 1] = {};
  std::size_t length_ = 0;
};

}  // namespace larkspin
