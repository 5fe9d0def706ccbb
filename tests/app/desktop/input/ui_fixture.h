#pragma once
// A small screen-space UI built in code, laid out 1:1 (a 1080 x 1920 screen for the reference
// canvas), so that canvas units are the pixels the pointer arrives in.

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/panel_group.h"
#include "platform/core/scene.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_node.h"

namespace larkspin {

struct UiFixture {
  Scene scene;
  SceneObject* canvas = nullptr;

  UiFixture() {
    Scene::BuildScope build(scene);
    canvas = &scene.CreateObject("HUD");
    canvas->AddComponent<Canvas>();
  }

  // A rectangle of `size` centred `offset` from the screen's centre (540, 960).
  SceneObject& Element(const char* name, Vec2 offset, Vec2 size, SceneObject* parent = nullptr) {
    SceneObject* object = nullptr;
    {
      Scene::BuildScope build(scene);
      object = &scene.CreateObject(name, parent ? parent : canvas);
      object->AddComponent<UiNode>();
    }
    auto* node = object->GetComponent<UiNode>();
    node->SetSizeDelta(size);
    node->SetAnchoredPosition(offset);
    return *object;
  }

  // Each click of the button adds one to `*tally`.
  Button& AddButton(SceneObject& object, int* tally) {
    Button* button = nullptr;
    {
      Scene::BuildScope build(scene);
      button = &object.AddComponent<Button>();
    }
    button->onClick.AddListener([tally] { ++*tally; });
    return *button;
  }

  PanelGroup& AddGroup(SceneObject& object) {
    Scene::BuildScope build(scene);
    return object.AddComponent<PanelGroup>();
  }

  static Vec2 Centre(Vec2 offset) { return Vec2(540.0f, 960.0f) + offset; }
};

}  // namespace larkspin
