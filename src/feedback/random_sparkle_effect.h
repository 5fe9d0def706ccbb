#pragma once
// Makes the items under its node sparkle, one picked at random every 1.5 s: the picked child's
// marker (its OnObjectDisable) shows for 1.5 s. A child without a marker lets its turn pass.

#include "items/on_object_disable.h"
#include "platform/core/component.h"

namespace larkspin {

template <class T>
class FieldTable;

class RandomSparkleEffect : public Component {
 public:
  // As long as a marker shows, so that about one child sparkles at a time.
  static constexpr float kInterval = OnObjectDisable::kShowSeconds;

  static void Describe(FieldTable<RandomSparkleEffect>&) {}
  void OnStart() override;

 private:
  void SparkleObject();
};

}  // namespace larkspin
