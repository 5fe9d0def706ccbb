#pragma once
// Opens a web page in the platform's browser or a page of its store (the settings panel's rate
// and privacy buttons). Only addresses IsOpenableLink accepts leave the game; any other is
// refused with a warning, whichever opener is in use.

#include <string_view>

namespace larkspin {

class LinkOpener {
 public:
  virtual ~LinkOpener() = default;

  // True when the address went out to the platform.
  bool Open(std::string_view address);

 protected:
  // `address` has been accepted.
  virtual bool Launch(std::string_view address) = 0;
};

}  // namespace larkspin
