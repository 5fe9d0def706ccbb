#pragma once
// Refills a pile: every `delay` seconds, if nothing hangs under its node any more, it makes
// `limit` fresh copies of `objToFill` there, all at the node's origin. The copies are new
// objects, not taken from the pool.

#include <cstdint>

#include "platform/component.h"

namespace larkspin {

template <class T>
class FieldTable;

class FillStack : public Component {
 public:
  float delay = 1.0f;
  SceneObject* objToFill = nullptr;
  std::int32_t limit = 1;

  static void Describe(FieldTable<FillStack>& table);

  void OnStart() override;

 private:
  void FillArray();
};

}  // namespace larkspin
