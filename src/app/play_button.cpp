/*
 * Looks the button up by its path and clicks it; a missing object, an object without a Button and
 * a click not taken all answer false.
 */
#include "app/play_button.h"

#include "platform/ui/button.h"
#include "platform/core/scene.h"

namespace larkspin {

bool PressPlay(Scene& scene) {
  SceneObject* object = scene.Find(kPlayButtonPath);
  Button* button = object ? object->GetComponent<Button>() : nullptr;
  return button && button->Click();
}

}  // namespace larkspin
