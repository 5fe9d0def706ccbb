#pragma once
// Where the game's scenes stand in its build list: the loading scene opens first and reads the
// shop in the background.

namespace larkspin {

inline constexpr int kLoadingScene = 0;
inline constexpr int kGameScene = 1;

}  // namespace larkspin
