/*
 * Checks that a button's clicks reach operations bound to it in scene JSON, and that faulty
 * bindings fail the load with a message that locates them. The fixture wraps a given onClick array
 * in a scene with a listener and a button under a panel group. A click then goes from the button
 * through the bindings to a receiver, which writes down what it heard. The parameterized tests use
 * the same loader but stop at its error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/scene_files/component_registry.h"
#include "platform/ui/panel_group.h"
#include "platform/core/scene.h"
#include "platform/scene_files/scene_loader.h"

namespace larkspin {
namespace {

class Receiver : public Component {
 public:
  std::vector<std::string> heard;
  // Makes the methods callable by name from JSON. The order here is also the order in which the
  // unknown-operation message lists them.
  static void Describe(FieldTable<Receiver>& table) {
    table.Operation("Ping", &Receiver::Ping)
        .Operation("SetFlag", &Receiver::SetFlag)
        .Operation("SetVolume", &Receiver::SetVolume)
        .Operation("Say", &Receiver::Say);
  }
  void Ping() { heard.push_back("ping"); }
  void SetFlag(bool on) { heard.push_back(on ? "on" : "off"); }
  // Logs tenths as a whole number, so that a volume of 1 reads "10" with no float formatting
  // involved.
  void SetVolume(float v) { heard.push_back(std::to_string(static_cast<int>(v * 10))); }
  void Say(const std::string& words) { heard.push_back(words); }
};

class SceneEventTest : public testing::Test {
 protected:
  // Receiver is a type of this test alone, so it has to be registered before a scene naming it is
  // loaded.
  void SetUp() override {
    RegisterEngineComponents();
    ComponentRegistry::Global().Add<Receiver>("Receiver");
  }
  // The argument is pasted into the text as raw JSON, so it must be a complete value, brackets
  // included.
  SceneLoadResult Load(const std::string& onClick) {
    const std::string text = R"({"objects": [
      {"name": "Listener", "components": [{"type": "Receiver"}]},
      {"name": "Panel", "components": [{"type": "PanelGroup"}], "children": [
        {"name": "Play", "components": [{"type": "Button", "onClick": )" + onClick + R"(}]}]}]})";
    return LoadSceneText(scene, text, "hud.json", ".");
  }
  // Dereferences without a check, like Play below, so a successful Load must come first.
  Receiver& Listener() { return *scene.Find("Listener")->GetComponent<Receiver>(); }
  Button& Play() { return *scene.Find("Panel/Play")->GetComponent<Button>(); }
  Scene scene;
};

TEST_F(SceneEventTest, AButtonCallsItsBoundOperationsInOrderWithTheirArguments) {
  // The first target names the component after a colon; the others leave it out, and the component
  // is found by its operation.
  ASSERT_TRUE(Load(R"([{"target": "Listener:Receiver", "call": "Ping"},
                       {"target": "Listener", "call": "SetFlag", "arg": false},
                       {"target": "Listener", "call": "SetVolume", "arg": 1},
                       {"target": "Listener", "call": "Say", "arg": "hello"}])")
                  .ok);
  int codeListener = 0;
  Play().onClick.AddListener([&] { ++codeListener; });
  EXPECT_TRUE(Play().Click());
  // The bool false arrives as "off", and the JSON integer 1 as the float 1.0, logged as "10".
  EXPECT_EQ(Listener().heard, (std::vector<std::string>{"ping", "off", "10", "hello"}));
  EXPECT_EQ(codeListener, 1);
}

TEST_F(SceneEventTest, APanelGroupThatIsNotInteractableOrLetsTouchesThroughStopsClicks) {
  ASSERT_TRUE(Load(R"([{"target": "Listener", "call": "Ping"}])").ok);
  auto& group = *scene.Find("Panel")->GetComponent<PanelGroup>();
  // Each of the two flags is turned off with the other on, so each has to stop the click by
  // itself.
  group.interactable = false;
  EXPECT_FALSE(Play().Click());
  group.interactable = true;
  group.blocksInput = false;
  EXPECT_FALSE(Play().Click());
  group.blocksInput = true;
  EXPECT_TRUE(Play().Click());
  scene.Find("Panel")->SetActive(false);
  EXPECT_FALSE(Play().Click());
  // Of the four clicks just one was accepted, so the refused ones must not have called the
  // listener.
  EXPECT_EQ(Listener().heard.size(), 1u);
}

struct BadBinding {
  const char* name;
  const char* onClick;
  // Only a part of the message, searched for within it.
  const char* expected;
};

class SceneEventBindingErrors : public SceneEventTest, public testing::WithParamInterface<BadBinding> {};

TEST_P(SceneEventBindingErrors, NameWhatIsWrong) {
  const SceneLoadResult result = Load(GetParam().onClick);
  ASSERT_FALSE(result.ok);
  // The panel is object 1, the button's object its child 0, the button component 0 there, and the
  // faulty binding entry 0.
  EXPECT_NE(result.error.find("hud.json: /objects/1/children/0/components/0/onClick/0"), std::string::npos)
      << result.error;
  EXPECT_NE(result.error.find(GetParam().expected), std::string::npos) << result.error;
}

// The lambda at the end turns each case's name into a test name, where gtest allows no spaces or
// dashes.
INSTANTIATE_TEST_SUITE_P(
    Bindings, SceneEventBindingErrors,
    testing::Values(
        BadBinding{"UnknownOperation", R"([{"target": "Listener:Receiver", "call": "Pong"}])",
                   "Receiver has no operation 'Pong' (operations: Ping, SetFlag, SetVolume, Say)"},
        BadBinding{"NoComponentHasIt", R"([{"target": "Listener", "call": "Pong"}])",
                   "has no component with an operation 'Pong'"},
        BadBinding{"WrongArgument", R"([{"target": "Listener", "call": "SetFlag", "arg": "yes"}])",
                   "Receiver.SetFlag takes a bool, the binding gives a string"},
        BadBinding{"MissingTarget", R"([{"target": "Nobody", "call": "Ping"}])", "no object at path 'Nobody'"},
        BadBinding{"NotAnEntry", R"(["Ping"])", "expected {\"target\": path"},
        BadBinding{"UnknownKey", R"([{"target": "Listener", "call": "Ping", "delay": 1}])",
                   "unknown key 'delay'"}),
    [](const testing::TestParamInfo<BadBinding>& param) { return param.param.name; });

}  // namespace
}  // namespace larkspin
