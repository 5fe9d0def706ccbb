/*
 * Builds the default scene list from an assets directory fixed at compile time.
 */
#include "app/headless_options.h"

namespace larkspin {

std::vector<std::filesystem::path> DefaultBuildList() {
  const std::filesystem::path scenes = std::filesystem::path(LARKSPIN_ASSETS_DIR) / "scenes";
  return {scenes / "loading.json", scenes / "shop.json"};
}

}  // namespace larkspin
