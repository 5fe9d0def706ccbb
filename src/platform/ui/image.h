#pragma once
// A UI image showing a named sprite (the front end draws the sprites it knows by name), and the
// bar image whose fill amount shows progress.

#include <algorithm>
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace larkspin {

template <class T>
class FieldTable;

class Image : public Component {
 public:
  // Set by the scene file.
  std::string sprite;
  Color color{1.0f, 1.0f, 1.0f, 1.0f};

  static void Describe(FieldTable<Image>& table);
};

class BarImage : public Image {
 public:
  static void Describe(FieldTable<BarImage>& table);
  float FillAmount() const { return fillAmount_; }
  // Clamped to [0, 1].
  void SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

 private:
  // Set by the scene file, beside the image's `sprite` and `color`.
  float fillAmount_ = 1.0f;
};

}  // namespace larkspin
