/*
 * Loads a complete scene from text and keeps pointers to the parts that tests look at. ShopText
 * fills the pool sizes into the scene text, and MoneyShop loads the result with the services of a
 * SavedGame, which must be created first and outlive it. Time passes when a test calls Frames,
 * StepFor or PlacePlayer. CashManager and NamedPool are reached through static instances and the
 * cash listeners are static too, so only one shop should be open at a time.
 */
#pragma once
// A small shop for the money tests: the main camera looking down at the floor, the HUD with its
// cash icon, pop icon and balance text, the UI manager, the cash and sound managers, the pool of
// notes, smoke and falling notes, and the player standing aside. Its saved game lives apart, so a
// test can close the shop and open it again on the same preferences.

#include <gtest/gtest.h>

#include <string>

#include "analytics/recording_analytics.h"
#include "analytics/scene_analytics.h"
#include "catalog/game_components.h"
#include "economy/cash_manager.h"
#include "economy/player_cash.h"
#include "progress/preference_keys.h"
#include "feedback/recorded_services.h"
#include "items/item_collectable.h"
#include "items/item_stack_holder.h"
#include "platform/core/named_pool.h"
#include "platform/core/scene.h"
#include "platform/ui/scene_camera.h"
#include "platform/scene_files/scene_loader.h"
#include "platform/ui/text_label.h"
#include "ui/ui_manager.h"

namespace larkspin::test {

// One physics step per frame.
inline constexpr float kFrame = 0.02f;
// The same place as the Player object in ShopText, so stepping aside returns the player to where
// the shop starts. Keep the two equal.
inline const Vec3 kAside{-10.0f, 0.0f, 0.0f};

struct SavedGame {
  RecordedServices recorded;
  RecordingAnalytics analytics;
  // Must be declared after recorded, from which it is initialized. Scenes are given this member,
  // so the analytics are added here.
  Services services = recorded.services;

  SavedGame() {
    ProvideAnalytics(services, &analytics);
    // Every new save starts with this key written, so a test that needs another value has to store
    // it after construction.
    preference_keys::Write(recorded.preferences, preference_keys::Sound, 1);
  }
  Preferences& Store() { return recorded.preferences; }
  std::int32_t Balance() { return preference_keys::Read(recorded.preferences, preference_keys::TotalCash); }
  // Writes the preference directly, not through CashManager. Tests use it before opening a shop
  // and call AddCash or ConsumeCash on a running one.
  void SetBalance(std::int32_t balance) {
    preference_keys::Write(recorded.preferences, preference_keys::TotalCash, balance);
  }
};

struct PoolSize {
  int fallingNotes = 20;
  // When false, the pool stays at fallingNotes copies and a spot can run out of notes to send.
  bool fallingNotesGrow = true;
};

// FALLING_NOTES and FALLING_GROW are marks, not JSON, so the text can be parsed only after both
// have been replaced. The names of objects and prefabs are looked up by MoneyShop and by tests, so
// a change here has to be made there too.
inline std::string ShopText(PoolSize pool) {
  std::string text = R"({
  "prefabs": [
    { "name": "Money", "components": [
      { "type": "TriggerVolume", "size": [0.3, 0.05, 0.6] },
      { "type": "ItemCollectable" },
      { "type": "CoinAnim", "speed": 10 } ] },
    { "name": "Money fake", "scale": [2, 2, 2], "components": [
      { "type": "CoinAnim", "TargetScale": [0.5, 0.5, 0.5] } ] },
    { "name": "SmokeExplosionWhite" }
  ],
  "objects": [
    { "name": "MainCamera", "position": [0, 12, -8], "rotation": [55, 0, 0], "components": [
      { "type": "SceneCamera" }, { "type": "AudioListener" } ] },
    { "name": "HUD", "components": [{ "type": "Canvas" }], "children": [
      { "name": "CashIcon", "components": [
        { "type": "UiNode", "anchorMin": [0, 1], "anchorMax": [0, 1], "anchoredPosition": [150, -120] } ] },
      { "name": "CoinPop", "components": [{ "type": "UiNode" }] },
      { "name": "CashText", "components": [{ "type": "UiNode" }, { "type": "TextLabel" }] },
      { "name": "MoneyIcon", "components": [{ "type": "UiNode" }] } ] },
    { "name": "UI", "components": [
      { "type": "UIManager", "mainCam": "MainCamera", "coinTransform": "HUD/CashIcon", "coinAnime": "HUD/CoinPop" } ] },
    { "name": "Managers", "components": [
      { "type": "AudioSource" },
      { "type": "SoundManager", "rewardSound": { "name": "reward", "seconds": 0.2 } },
      { "type": "CashManager" },
      { "type": "PlayerCash", "cashText": "HUD/CashText" } ] },
    { "name": "Pool", "position": [0, -20, 0], "components": [{ "type": "NamedPool", "templates": [
      { "prefab": "@Money", "copies": 20, "canGrow": true },
      { "prefab": "@Money fake", "copies": FALLING_NOTES, "canGrow": FALLING_GROW },
      { "prefab": "@SmokeExplosionWhite", "copies": 2 } ] }] },
    { "name": "Player", "tag": "Player", "position": [-10, 0, 0], "components": [
      { "type": "TriggerVolume", "size": [0.5, 2, 0.5] }, { "type": "PlayerActivities" } ] }
  ]
})";
  auto put = [&text](std::string_view mark, const std::string& value) {
    // Replaces the first match only, so each mark may appear just once. If it is missing, find
    // returns npos and replace throws std::out_of_range.
    text.replace(text.find(mark), mark.size(), value);
  };
  put("FALLING_NOTES", std::to_string(pool.fallingNotes));
  // JSON needs the words true and false, while std::to_string on a bool would give 1 or 0.
  put("FALLING_GROW", pool.fallingNotesGrow ? "true" : "false");
  return text;
}

struct MoneyShop {
  SavedGame& saved;
  Scene scene;
  // This and the pointers below refer to objects that belong to the scene and must not be used
  // after the shop is gone.
  SceneCamera* camera = nullptr;
  SceneObject* icon = nullptr;
  SceneObject* pop = nullptr;
  SceneObject* moneyIcon = nullptr;
  TextLabel* cashText = nullptr;
  CashManager* cash = nullptr;
  NamedPool* pool = nullptr;
  SceneObject* player = nullptr;

  explicit MoneyShop(SavedGame& game, PoolSize poolSize = {}) : saved(game), scene(1, &game.services) {
    RegisterGameComponents();
    // The listener list is static and would carry over from an earlier shop. It is cleared before
    // loading, so that listeners added by this scene are kept.
    CashManager::onCashUpdate.Clear();
    const SceneLoadResult result = LoadSceneText(scene, ShopText(poolSize), "shop.json", ".");
    // A fatal assertion returns from its function, which GoogleTest does not allow in a
    // constructor, so a failed load is only recorded here.
    EXPECT_TRUE(result.ok) << result.error;
    camera = scene.Find("MainCamera")->GetComponent<SceneCamera>();
    icon = scene.Find("HUD/CashIcon");
    pop = scene.Find("HUD/CoinPop");
    moneyIcon = scene.Find("HUD/MoneyIcon");
    cashText = scene.Find("HUD/CashText")->GetComponent<TextLabel>();
    // Static instances are read after loading, when they belong to the managers of this scene.
    cash = CashManager::Instance;
    pool = NamedPool::Instance();
    player = scene.Find("Player");
  }
  // The body runs before the members are destroyed, so the listeners are dropped while the scene
  // they came from still exists.
  ~MoneyShop() { CashManager::onCashUpdate.Clear(); }
  // A copy would hold pointers into the scene of the original.
  MoneyShop(const MoneyShop&) = delete;
  MoneyShop& operator=(const MoneyShop&) = delete;

  void Frames(int count) {
    for (int i = 0; i < count; ++i) scene.Step(kFrame);
  }
  // Rounds to whole frames, so 1 s is 50 steps even if the float quotient falls slightly short.
  void StepFor(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }
  // Moves the player; the volumes notice at the next physics step.
  void PlacePlayer(Vec3 position) {
    player->Node().SetPosition(position);
    // This costs one frame of time, which tests that count frames have to include.
    scene.Step(kFrame);
  }

  // A live note from the pool, at the top of `stack`.
  SceneObject& LayNote(ItemStackHolder& stack) {
    // The "Money" pool starts with 20 copies and may grow, so a test can lay more notes than that.
    SceneObject* note = pool->Get("Money");
    note->SetActive(true);
    stack.AddItem(&note->Node());
    return *note;
  }

  // Where an upward flight ends for the camera's pose now.
  Vec3 IconEndPoint() const { return camera->ScreenToWorldPoint(icon->Node().Position() + Vec3(0.0f, 0.0f, 20.0f)); }
};

// Meant for EXPECT_TRUE, which prints the message with both points and their distance when it
// fails. A distance equal to the tolerance passes, and a NaN fails because the comparison is then
// false.
inline testing::AssertionResult Near(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  if (Distance(actual, expected) <= tolerance) return testing::AssertionSuccess();
  return testing::AssertionFailure() << '(' << actual.x << ", " << actual.y << ", " << actual.z << ") is "
                                     << Distance(actual, expected) << " from (" << expected.x << ", "
                                     << expected.y << ", " << expected.z << ')';
}

}  // namespace larkspin::test
