#pragma once
// Every tag the game's code sets or tests. Comparisons are exact and case-sensitive.

#include <string_view>

namespace larkspin::tags {

inline constexpr std::string_view Player = "Player";
inline constexpr std::string_view Customer = "Customer";
inline constexpr std::string_view EndCube = "EndCube";
// An item handed to a machine or thrown into the bin; the receiving volume consumes it.
inline constexpr std::string_view StoneUpdate = "StoneUpdate";
inline constexpr std::string_view Stone = "Stone";
inline constexpr std::string_view Cash = "Cash";
inline constexpr std::string_view Diamond = "Diamond";
inline constexpr std::string_view Crown = "Crown";
inline constexpr std::string_view Ring = "Ring";
inline constexpr std::string_view MachineTrigger = "MachineTrigger";

}  // namespace larkspin::tags
