#pragma once
// The scene's screen and camera switchboard, on the UI root. It publishes the main camera and the
// HUD cash icons that the money flights aim at: `coinTransform` is where notes fly to and fall
// from, `coinAnime` the icon that pops while money arrives. Both live on the screen-space canvas,
// so their world positions are screen points in pixels.

#include "platform/component.h"

namespace larkspin {

template <class T>
class FieldTable;
class SceneCamera;

class UIManager : public Component {
 public:
  static UIManager* instance;

  // The main camera's object: a SceneCamera and the follow camera.
  SceneObject* mainCam = nullptr;
  SceneObject* coinTransform = nullptr;
  SceneObject* coinAnime = nullptr;

  ~UIManager() override;
  static void Describe(FieldTable<UIManager>& table);

  void OnCreate() override;

  // The camera on `mainCam`, or none.
  SceneCamera* MainCamera() const;
};

}  // namespace larkspin
