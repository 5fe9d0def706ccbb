// The engine's components under the names scene files give them.

#include "platform/services/audio_service.h"
#include "platform/services/audio_source.h"
#include "platform/sequences/character_animator.h"
#include "platform/triggers/character_mover.h"
#include "platform/ui/on_screen_joystick.h"
#include "platform/triggers/solid_box.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/marker_renderer.h"
#include "platform/ui/panel_group.h"
#include "platform/ui/scene_camera.h"
#include "platform/ui/shape_renderer.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_node.h"
#include "platform/scene_files/component_registry.h"
#include "platform/core/named_pool.h"
#include "platform/sequences/path_follower.h"
#include "platform/sequences/waypoint_path.h"
#include "platform/triggers/trigger_volume.h"
#include "platform/sequences/two_point_clip.h"

namespace larkspin {

// Makes the engine's types known under the strings scene files use. The order of the calls does
// not show in the component reference, which lists types by name. If two calls used the same
// string, the first would win, and the later class would be missing from the lookup by type as
// well, because Add returns before filling either map.
void RegisterEngineComponents() {
  ComponentRegistry& registry = ComponentRegistry::Global();
  registry.Add<TriggerVolume>("TriggerVolume");
  // A record gets a name and fields but no factory or hooks, so it can be the value of a
  // component's field but cannot be created as a component.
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
  // A type added, removed or renamed in this list changes what ComponentReference writes, so
  // docs/components.md has to be written again with it.
  registry.Add<TwoPointClip>("TwoPointClip");
}

}  // namespace larkspin
