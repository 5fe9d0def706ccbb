#pragma once
// The scene's screen and camera switchboard, on the UI root. It holds the three panels, starts
// the game from the menu's play button, gives a brand-new player another first camera angle, and
// swaps the main camera for the dummy camera while a camera move shows a point of interest, with
// the player's controls off meanwhile.
//
// It also publishes the main camera and the HUD cash icons that the money flights aim at:
// `coinTransform` is where notes fly to and fall from, `coinAnime` the icon that pops while money
// arrives. Both live on the screen-space canvas, so their world positions are screen points in
// pixels.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace larkspin {

template <class T>
class FieldTable;
class MarkerRenderer;
class PanelGroup;
class SceneCamera;

class UIManager : public Component {
 public:
  static constexpr float kCashIconPopScale = 1.5f;
  static constexpr float kCashIconPopTime = 0.1f;

  static UIManager* instance;

  // Set by the scene file.
  SceneObject* joystick = nullptr;
  // The main camera's object: a SceneCamera and the follow camera.
  SceneObject* mainCam = nullptr;
  // The dummy camera's object, with its own SceneCamera and the camera mover.
  SceneObject* DummyCam = nullptr;
  // Its world angles are the first-run camera angle.
  SceneObject* tempVal = nullptr;
  // The follow offset of the first-run camera.
  Vec3 OffsetValues{0.0f};
  // The main camera's view before the first-run set-up, put back by the stone step's camera move.
  Vec3 ActualOffset{0.0f};
  Vec3 ActualEulerAngles{0.0f};
  // The HUD group faded out while a camera move runs; may be none.
  PanelGroup* onScreenCanvas = nullptr;
  SceneObject* coinTransform = nullptr;
  SceneObject* coinAnime = nullptr;
  SceneObject* settingsPanel = nullptr;
  SceneObject* mainMenuPanel = nullptr;
  // Carries the PanelGroup through which the player's controls are switched off.
  SceneObject* GamePlayPanel = nullptr;
  MarkerRenderer* indicator = nullptr;

  // Set by scene files but read by nothing: kept so the files load as written.
  // The settings live in the preferences.
  bool isVibration = false;
  bool isSound = false;

  ~UIManager() override;
  static void Describe(FieldTable<UIManager>& table);

  void OnCreate() override;

  // The camera on `mainCam`, or none.
  SceneCamera* MainCamera() const;

  void PlayBtn();
  void OpenSettingsPanel();
  // True: the dummy camera renders and the controls are off; false: the main camera and the
  // controls are back. Only the camera components switch, so the main camera keeps following.
  void ShowDummyCam(bool show);
  void HidePlayerMaxUi(bool disable);
  void DisablePlayerControls(bool disable);
  // The camera together with the audio listener on its object.
  static void EnableCamera(SceneCamera* camera);
  static void DisableCamera(SceneCamera* camera);
  void CashIconScaleIn();
  void CashIconScaleOut();

  // Into (-180, 180] for positive angles; negative ones only lose whole turns.
  static float WrapAngle(float angle);
  // Into (0, 360] for negative angles; others are left alone.
  static float UnwrapAngle(float angle);

 private:
  void ApplyFirstRunCamera();
  void ScaleCashIcon(float scale);
};

}  // namespace larkspin
