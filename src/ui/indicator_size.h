#pragma once
// The size of an indicator's marker, set by the designer on each indicator.

namespace larkspin {

template <class T>
class FieldTable;

struct IndicatorSize {
  // Set by scene files but read by nothing: kept so the files load as written. It stays first,
  // where sizes written in braces ({offset, width, height}) expect it.
  float offScreenOffsetX = 0.0f;

  // Set by the scene file.
  float width = 32.0f;  // canvas units
  float height = 32.0f;

  static void Describe(FieldTable<IndicatorSize>& table);
};

}  // namespace larkspin
