#pragma once
// The HUD atlas built once for all HUD tests, from the installed DejaVu font.

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "app/desktop/hud/hud_atlas.h"

namespace larkspin::test {

inline const HudAtlas& SharedAtlas() {
  static const HudAtlas atlas = [] {
    auto built = HudAtlas::Build(kHudFontPath);
    if (auto* error = std::get_if<std::string>(&built)) {
      ADD_FAILURE() << *error;
      std::abort();
    }
    return std::move(std::get<HudAtlas>(built));
  }();
  return atlas;
}

}  // namespace larkspin::test
