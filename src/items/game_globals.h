#pragma once
// The game's shared timing constants, in seconds except the two cash rate factors. Components
// that carry a designer field of a similar name read these instead.

namespace larkspin {

struct GameGlobals {
  // Pause between two items moved from a pick-up point to the player; step of the jewel machine.
  static constexpr float waitInItem = 0.1f;
  // Pause between two payments into an unlock spot.
  static constexpr float waitInItemUnlocker = 0.05f;
  // An item's flight into a stack, and the pause between two items handed over or thrown away.
  static constexpr float waitTimeLerp = 0.1f;
  static constexpr float trolleyWaitForNextTurn = 0.1f;
  static constexpr float trolleyUnloadTime = 0.05f;
  // Pause between two notes taken from a money stack.
  static constexpr float cashGrabDelay = 0.05f;
  // Rate factors of a note's flight up to the cash counter and down from it.
  static constexpr float cashMoveToTop = 0.5f;
  static constexpr float cashMoveToDown = 0.8f;
  static constexpr float scaleBackDelay = 0.05f;  // read by nothing
  static constexpr float counterWaitTime = 0.3f;  // read by nothing
  static constexpr float ringConversionDelay = 2.0f;
  static constexpr float crownConversionDelay = 2.5f;
  // How long the player stands in a pick-up or loading volume before the first item moves.
  static constexpr float stayDelayOnTrigger = 0.3f;
};

}  // namespace larkspin
