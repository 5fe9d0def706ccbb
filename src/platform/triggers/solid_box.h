#pragma once
// A static solid block that characters cannot walk into: a box of `size` (full edge lengths)
// around `center` in its object's local space. It stands upright; only its turn about y, its
// position and its scale are taken into account. While live it is known to the scene's
// SolidBoxSet, where character movers find it.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace larkspin {

template <class T>
class FieldTable;

// Where a box stands on the floor: an oriented rectangle in the xz plane and its height range.
struct BoxFootprint {
  Vec2 center{0.0f};   // world x, z
  Vec2 axisX{1.0f, 0.0f};  // the box's own x and z on the floor, unit length
  Vec2 axisZ{0.0f, 1.0f};
  Vec2 halfExtents{0.0f};  // along axisX and axisZ
  float bottom = 0.0f;
  float top = 0.0f;
};

class SolidBox : public Component {
 public:
  // Set by the scene file.
  Vec3 size{1.0f};
  Vec3 center{0.0f};

  ~SolidBox() override;
  static void Describe(FieldTable<SolidBox>& table);

  void OnEnable() override;
  void OnDisable() override;

  BoxFootprint Footprint() const;

 private:
  bool registered_ = false;
};

}  // namespace larkspin
