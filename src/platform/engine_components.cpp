// The engine's components under the names scene files give them.

#include "platform/audio_service.h"
#include "platform/audio_source.h"
#include "platform/character_animator.h"
#include "platform/character_mover.h"
#include "platform/on_screen_joystick.h"
#include "platform/solid_box.h"
#include "platform/button.h"
#include "platform/canvas.h"
#include "platform/image.h"
#include "platform/marker_renderer.h"
#include "platform/panel_group.h"
#include "platform/scene_camera.h"
#include "platform/shape_renderer.h"
#include "platform/text_label.h"
#include "platform/ui_node.h"
#include "platform/component_registry.h"
#include "platform/named_pool.h"
#include "platform/path_follower.h"
#include "platform/waypoint_path.h"
#include "platform/trigger_volume.h"
#include "platform/two_point_clip.h"

namespace larkspin {

// Fills the program's one registry by running each class's Describe through Add or AddRecord. A
// second call changes nothing, since a component name or record type already present is skipped.
// The strings are what scene files contain, so changing one here stops the files that use it from
// finding their type, while renaming only the C++ class leaves them working.
void RegisterEngineComponents() {
  ComponentRegistry& registry = ComponentRegistry::Global();
  registry.Add<TriggerVolume>("TriggerVolume");
  // Records are keyed by their C++ type rather than by this string, so they are reached through
  // FindRecord and not through Find.
  registry.AddRecord<AudioClip>("AudioClip");
  registry.AddRecord<PoolTemplate>("PoolTemplate");
  registry.Add<NamedPool>("NamedPool");
  registry.Add<WaypointPath>("WaypointPath");
  registry.Add<SceneCamera>("SceneCamera");
  registry.Add<AudioListener>("AudioListener");
  registry.Add<Canvas>("Canvas");
  registry.Add<UiNode>("UiNode");
  registry.Add<TextLabel>("TextLabel");
  registry.Add<Image>("Image");
  // Each concrete class needs a line of its own, even when its base is registered, because
  // FindByType matches the exact class.
  registry.Add<BarImage>("BarImage");
  registry.Add<PanelGroup>("PanelGroup");
  registry.Add<Button>("Button");
  registry.Add<PathFollower>("PathFollower");
  registry.Add<OnScreenJoystick>("OnScreenJoystick");
  registry.Add<CharacterMover>("CharacterMover");
  registry.Add<SolidBox>("SolidBox");
  registry.Add<CharacterAnimator>("CharacterAnimator");
  registry.Add<AudioSource>("AudioSource");
  registry.Add<ShapeRenderer>("ShapeRenderer");
  registry.Add<MarkerRenderer>("MarkerRenderer");
  registry.Add<TwoPointClip>("TwoPointClip");
}

}  // namespace larkspin
