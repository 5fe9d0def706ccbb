#pragma once
// What the build says about the application: its version string and its identifier (the package
// name by which the stores know it). A test may set its own values on its services.

#include <string>

namespace larkspin {

struct AppInfo {
  static constexpr const char* kIdentifier = "io.larkspin.game";

  std::string version = LARKSPIN_VERSION;
  std::string identifier = kIdentifier;
};

}  // namespace larkspin
