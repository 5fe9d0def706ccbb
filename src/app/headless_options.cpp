#include "app/headless_options.h"

namespace larkspin {

std::filesystem::path DefaultScenePath() {
  return std::filesystem::path(LARKSPIN_ASSETS_DIR) / "scenes" / "default.json";
}

}  // namespace larkspin
