/*
 * Fills the shared component registry with the types that scene files can name. One function makes
 * all the registrations as explicit calls: first the engine's components, then the shape names,
 * then the game's own types, grouped by area. Add takes components and AddRecord takes plain data
 * records. A type without a line here is not registered by this function, so a new component needs
 * both its include and a call.
 */
#include "catalog/game_components.h"

#include "analytics/analytics_ads_manager.h"
#include "analytics/facebook_manager.h"
#include "analytics/fenwold_manager.h"
#include "catalog/game_shapes.h"
#include "economy/career_level_counter.h"
#include "economy/cash_lerp_trigger.h"
#include "economy/cash_manager.h"
#include "economy/coin_anim.h"
#include "economy/collect_money_trigger.h"
#include "economy/inventory.h"
#include "economy/inventory_manager.h"
#include "economy/item_unlocker.h"
#include "economy/move_to_top.h"
#include "economy/player_cash.h"
#include "economy/resource_manager.h"
#include "feedback/lean_animation_script.h"
#include "feedback/lean_shake_script.h"
#include "feedback/random_sparkle_effect.h"
#include "feedback/rotate.h"
#include "feedback/scale_on_trigger.h"
#include "feedback/sound_manager.h"
#include "feedback/value_curve_example.h"
#include "feedback/value_curve_example2.h"
#include "feedback/vibration_manager.h"
#include "items/game_controller.h"
#include "items/item_collectable.h"
#include "items/item_stack_holder.h"
#include "items/object_pool.h"
#include "items/on_object_disable.h"
#include "platform/scene_files/component_registry.h"
#include "player/camera_follow.h"
#include "player/container_trigger.h"
#include "player/fill_stack.h"
#include "player/player_activities.h"
#include "player/player_animator.h"
#include "player/player_movement.h"
#include "production/converter.h"
#include "production/converter_phase2.h"
#include "production/item_mover.h"
#include "production/machine_activities.h"
#include "production/mover.h"
#include "production/perform_activity.h"
#include "production/trash_bin.h"
#include "production/trash_trigger.h"
#include "production/trolley_controller.h"
#include "shop/customer_checker.h"
#include "shop/customer_controller.h"
#include "shop/demand.h"
#include "shop/demand_display.h"
#include "shop/demand_manager.h"
#include "shop/jewelry_container.h"
#include "shop/table.h"
#include "shop/table_handler.h"
#include "shop/waypoints.h"
#include "tutorial/game_tutorial_script.h"
#include "tutorial/newcomer_guide.h"
#include "tutorial/tutorial_step.h"
#include "tutorial/tutorial_trigger.h"
#include "ui/camera_lerping.h"
#include "ui/dummy_camera_lerp.h"
#include "ui/event_handler_cam.h"
#include "ui/indicator_renderer_script.h"
#include "ui/indicator_size.h"
#include "ui/indicator_ui.h"
#include "ui/inverse_transformation.h"
#include "ui/loading_manager.h"
#include "ui/look_at_cam.h"
#include "ui/on_indicator_script.h"
#include "ui/settings_manager.h"
#include "ui/ui_manager.h"

namespace larkspin {

// The strings are the names scene files use, while the template arguments are the C++ types.
// Renaming a class therefore needs no change to saved scenes as long as its string stays the same;
// changing a string breaks the scenes that use it. For the components below, the two are currently
// identical.
void RegisterGameComponents() {
  // The engine's types come from this call, which is why components such as Button and
  // OnScreenJoystick are absent from the list below.
  RegisterEngineComponents();
  // Shape names are kept apart from component names: they are values that a component's data can
  // hold, such as "Crown", and not types to create.
  AddGameShapeNames();
  ComponentRegistry& registry = ComponentRegistry::Global();

  // A nested record registered under its bare name, without the ItemStackHolder prefix, unlike the
  // other nested records below.
  registry.AddRecord<ItemStackHolder::OffsetGrid>("OffsetGrid");
  registry.Add<ItemStackHolder>("ItemStackHolder");
  registry.Add<ItemCollectable>("ItemCollectable");
  registry.Add<OnObjectDisable>("OnObjectDisable");
  registry.Add<ObjectPool>("ObjectPool");
  // The qualified name keeps this record apart from the separate top-level Inventory type, which
  // is registered as "Inventory" further down. Dropping the prefix would give two different types
  // the same name.
  registry.AddRecord<GameController::Inventory>("GameController.Inventory");
  registry.Add<GameController>("GameController");

  // IndicatorSize is a record, so it is data within a component and not something attached to an
  // object by itself.
  registry.AddRecord<IndicatorSize>("IndicatorSize");
  registry.Add<IndicatorUI>("IndicatorUI");
  registry.Add<IndicatorRendererScript>("IndicatorRendererScript");
  registry.Add<OnIndicatorScript>("OnIndicatorScript");
  registry.Add<UIManager>("UIManager");
  registry.Add<SettingsManager>("SettingsManager");
  registry.Add<LoadingManager>("LoadingManager");
  registry.Add<EventHandlerCam>("EventHandlerCam");
  registry.Add<LookAtCam>("LookAtCam");
  registry.Add<InverseTransformation>("InverseTransformation");
  registry.Add<DummyCameraLerp>("DummyCameraLerp");
  registry.Add<CameraLerping>("CameraLerping");
  registry.Add<GameTutorialScript>("GameTutorialScript");
  registry.Add<TutorialStep>("TutorialStep");
  registry.Add<TutorialTrigger>("TutorialTrigger");
  registry.Add<NewcomerGuide>("NewcomerGuide");

  registry.Add<CashManager>("CashManager");
  registry.Add<PlayerCash>("PlayerCash");
  registry.Add<ResourceManager>("ResourceManager");
  registry.Add<CareerLevelCounter>("CareerLevelCounter");
  registry.Add<CoinAnim>("CoinAnim");
  registry.Add<MoveToTop>("MoveToTop");
  registry.Add<CollectMoneyTrigger>("CollectMoneyTrigger");
  registry.Add<CashLerpTrigger>("CashLerpTrigger");
  // This is the top-level Inventory and not GameController::Inventory; the two types are unrelated
  // as far as registration goes.
  registry.AddRecord<Inventory>("Inventory");
  registry.Add<InventoryManager>("InventoryManager");
  registry.Add<ItemUnlocker>("ItemUnlocker");

  registry.Add<LeanAnimationScript>("LeanAnimationScript");
  registry.Add<LeanShakeScript>("LeanShakeScript");
  registry.Add<Rotate>("Rotate");
  registry.Add<RandomSparkleEffect>("RandomSparkleEffect");
  registry.Add<ScaleOnTrigger>("ScaleOnTrigger");
  // ValueCurveExample and ValueCurveExample2 are separate types under separate names, so scene
  // data for one does not create the other.
  registry.Add<ValueCurveExample>("ValueCurveExample");
  registry.Add<ValueCurveExample2>("ValueCurveExample2");
  registry.Add<SoundManager>("SoundManager");
  registry.Add<VibrationManager>("VibrationManager");

  // Script walks look for a player that has PlayerMovement together with a CharacterMover and a
  // joystick; of these, only PlayerMovement is registered in this list.
  registry.Add<PlayerMovement>("PlayerMovement");
  registry.Add<PlayerAnimator>("PlayerAnimator");
  registry.Add<CameraFollow>("CameraFollow");
  registry.Add<PlayerActivities>("PlayerActivities");
  registry.Add<ContainerTrigger>("ContainerTrigger");
  registry.Add<FillStack>("FillStack");

  // ShopPartOf finds MachineActivities, Converter, PerformActivity and TrashBin by C++ type, so
  // the strings here have no bearing on how it sorts objects.
  registry.Add<MachineActivities>("MachineActivities");
  registry.Add<ConverterPhase2>("ConverterPhase2");
  registry.Add<Converter>("Converter");
  registry.Add<ItemMover>("ItemMover");
  registry.Add<Mover>("Mover");
  registry.Add<TrolleyController>("TrolleyController");
  registry.Add<PerformActivity>("PerformActivity");
  registry.Add<TrashBin>("TrashBin");
  registry.Add<TrashTrigger>("TrashTrigger");

  registry.Add<Table>("Table");
  registry.Add<TableHandler>("TableHandler");
  // The dot in the name is plain text in the string, standing where C++ writes the scope operator.
  registry.AddRecord<DemandManager::DemandData>("DemandManager.DemandData");
  registry.Add<DemandManager>("DemandManager");
  registry.Add<Waypoints>("Waypoints");
  // Demand is a record of its own, distinct from DemandManager.DemandData above.
  registry.AddRecord<Demand>("Demand");
  registry.Add<CustomerController>("CustomerController");
  registry.Add<CustomerChecker>("CustomerChecker");
  registry.Add<DemandDisplay>("DemandDisplay");
  registry.Add<JewelryContainer>("JewelryContainer");

  registry.Add<AnalyticsAdsManager>("AnalyticsAdsManager");
  registry.Add<FacebookManager>("FacebookManager");
  registry.Add<FenwoldManager>("FenwoldManager");
}

}  // namespace larkspin
