#pragma once
// The shop played by hand for a while, on a store the test keeps: Launch starts the game afresh
// on that store, the way the program does, so a second Launch is the game started again. The
// player is placed by hand where a test wants it, and the items moved between stacks are counted
// from the game's own reports.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "app/autoplay/shop_run.h"
#include "catalog/game_components.h"
#include "progress/preference_keys.h"
#include "feedback/recorded_services.h"
#include "items/item_stack_holder.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "player/player_activities.h"

namespace larkspin::test {

// Counts "item_moved" reports by the stacks an item left and entered ("pool" for a fresh one).
class MoveCounter final : public EventReporter {
 public:
  void Report(std::string_view kind, std::initializer_list<EventField> fields) override {
    if (kind != "item_moved") return;
    std::string from, to;
    for (const EventField& field : fields) {
      const auto* text = std::get_if<std::string_view>(&field.value);
      if (!text) continue;
      if (field.name == "from") from = *text;
      if (field.name == "to") to = *text;
    }
    ++moves_[{from, to}];
  }
  int Count(std::string_view from, std::string_view to) const {
    const auto found = moves_.find({std::string(from), std::string(to)});
    return found == moves_.end() ? 0 : found->second;
  }

 private:
  std::map<std::pair<std::string, std::string>, int> moves_;
};

class ShopPlay : public testing::Test {
 protected:
  ShopPlay() { RegisterGameComponents(); }

  // Starts the game on the store as it stands, as the program does: the loading scene opens the
  // shop, and Play is tapped at its first frame. Answers once the shop has played that frame.
  void Launch() {
    run.reset();
    run = std::make_unique<ShopRun>(recorded.preferences, &moves);
    for (int frame = 0; frame < 600 && !run->InShop(); ++frame) Step();
    ASSERT_TRUE(run->InShop()) << "the loading scene never opened the shop";
    Step();
    scene = &run->Current();
  }
  // A player who has been through the tutorial and its first view.
  void TutorialDone() {
    preference_keys::Write(recorded.preferences, preference_keys::gameTutorial, 8);
    preference_keys::Write(recorded.preferences, preference_keys::FirstTime, 1);
  }

  // One frame of 1/60 s.
  void Step() { run->Play(ShopRun::kFrame / 2, false); }
  void Run(float seconds) {
    const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
    for (int i = 0; i < frames; ++i) Step();
  }
  // Steps until `done` holds or `seconds` have passed, calling `each` after every frame; says
  // whether it held.
  template <class Done, class Each>
  bool RunUntil(float seconds, Done done, Each each) {
    const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
    for (int i = 0; i < frames && !done(); ++i) {
      Step();
      each();
    }
    return done();
  }
  template <class Done>
  bool RunUntil(float seconds, Done done) {
    return RunUntil(seconds, done, [] {});
  }

  SceneObject& Object(std::string_view path) const {
    SceneObject* object = scene->Find(path);
    if (!object) throw std::runtime_error("shop.json: expected an object at " + std::string(path));
    return *object;
  }
  template <class T>
  T& Get(std::string_view path) const {
    T* component = Object(path).GetComponent<T>();
    if (!component) throw std::runtime_error("shop.json: expected a component on " + std::string(path));
    return *component;
  }
  ItemStackHolder& Back() const { return *Get<PlayerActivities>("Player").itemStackHold; }
  // On the floor where the object at `path` stands.
  void PlacePlayerAt(std::string_view path) const {
    Vec3 spot = Object(path).Node().Position();
    spot.y = 0.0f;
    Object("Player").Node().SetPosition(spot);
  }
  void PlacePlayerAside() const { Object("Player").Node().SetPosition({0.0f, 0.0f, 0.0f}); }

  // One errand of the stone loop: a back full of stones from the first pile, thrown in the bin.
  void FillBackAndThrowItAway() {
    PlacePlayerAt("StonePickUp");
    EXPECT_TRUE(RunUntil(5.0f, [&] { return Back().IsStackFull(); })) << "the pile gave too little";
    PlacePlayerAt("TrashBin");
    EXPECT_TRUE(RunUntil(3.0f, [&] { return Back().IsStackEmpty(); })) << "the bin took too little";
    PlacePlayerAside();
  }

  RecordedServices recorded;  // only its preferences: the store the game keeps between launches
  MoveCounter moves;
  std::unique_ptr<ShopRun> run;
  Scene* scene = nullptr;
};

}  // namespace larkspin::test
