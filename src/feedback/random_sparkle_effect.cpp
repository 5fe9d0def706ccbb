/*
 * Runs a repeating timer from the start that draws one child per tick and has its marker show
 * itself.
 */
#include "feedback/random_sparkle_effect.h"

#include "platform/core/scene.h"

namespace larkspin {

void RandomSparkleEffect::OnStart() {
  InvokeRepeating("SparkleObject", 0.0f, kInterval, [this] { SparkleObject(); });
}

void RandomSparkleEffect::SparkleObject() {
  const int children = Node().ChildCount();
  // Children are counted anew each tick; with none, there is no index to draw.
  if (children == 0) return;
  SceneObject& child = Node().Child(GetScene().GetRandom().Range(0, children)).Object();
  if (auto* marker = child.GetComponent<OnObjectDisable>()) marker->ShowObjectOnScreen();
}

}  // namespace larkspin
