#pragma once
// Marks the dummy camera's object in the scene; it has no behaviour of its own.

#include "platform/core/component.h"

namespace larkspin {

template <class T>
class FieldTable;

class DummyCameraLerp : public Component {
 public:
  static void Describe(FieldTable<DummyCameraLerp>&) {}
};

}  // namespace larkspin
