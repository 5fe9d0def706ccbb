#include "app/play_button.h"

#include "platform/button.h"
#include "platform/scene.h"

namespace larkspin {

bool PressPlay(Scene& scene) {
  SceneObject* object = scene.Find(kPlayButtonPath);
  Button* button = object ? object->GetComponent<Button>() : nullptr;
  return button && button->Click();
}

}  // namespace larkspin
