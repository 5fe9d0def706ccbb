#pragma once
// The size of an indicator's marker, set by the designer on each indicator.

namespace larkspin {

template <class T>
class FieldTable;

struct IndicatorSize {
  float offScreenOffsetX = 0.0f;  // not read by the game
  float width = 32.0f;            // canvas units
  float height = 32.0f;

  static void Describe(FieldTable<IndicatorSize>& table);
};

}  // namespace larkspin
