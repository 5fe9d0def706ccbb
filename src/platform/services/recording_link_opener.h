#pragma once
// A link opener that opens nothing and lists the links it was given, for tests and for scenes
// made without a program.

#include <string>
#include <string_view>
#include <vector>

#include "platform/services/link_opener.h"

namespace larkspin {

class RecordingLinkOpener : public LinkOpener {
 public:
  // The accepted links, in order.
  std::vector<std::string> opened;

 protected:
  bool Launch(std::string_view address) override {
    opened.emplace_back(address);
    return true;
  }
};

}  // namespace larkspin
