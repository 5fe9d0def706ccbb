#pragma once
// A list pool of one diamond template, filled before the first frame.

#include <vector>

#include "platform/core/component.h"

namespace larkspin {

template <class T>
class FieldTable;

class ObjectPool : public Component {
 public:
  static ObjectPool* Instance;

  // Set by the scene file.
  SceneObject* DiamondToPool = nullptr;
  std::int32_t AmountToPool = 0;

  // Runtime.
  std::vector<SceneObject*> pooledDiamonds;

  ~ObjectPool() override;
  static void Describe(FieldTable<ObjectPool>& table);

  void OnCreate() override;
  void OnStart() override;

  // The first of the first AmountToPool entries that is not active in the scene, still inactive.
  SceneObject* GetPooledDiamond() const;
};

}  // namespace larkspin
