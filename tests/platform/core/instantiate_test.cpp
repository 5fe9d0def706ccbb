/*
 * Tests copying an object together with its children and components. The fixture builds a small
 * tree of gears whose fields point at each other and at an object outside, then clears the event
 * log so that it holds only what the copying causes. Copying has to recreate the tree, fill in the
 * described fields and turn references within the tree towards the copy, and only then run the
 * creation hooks, followed by the enable hooks.
 */
#include "platform/core/instantiate.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene_files/component_registry.h"
#include "platform/core/scene.h"

namespace larkspin {
namespace {

// Shared by all the gears and kept between tests, so the fixture has to clear it.
std::vector<std::string>& Events() {
  static std::vector<std::string> events;
  return events;
}

// A nested record, so that references inside a list of records are tested as well as those a
// component holds directly.
struct Hook {
  SceneObject* onto = nullptr;
  std::int32_t weight = 0;

  static void Describe(FieldTable<Hook>& table) { table.Field("onto", &Hook::onto).Field("weight", &Hook::weight); }
};

class Gear : public Component {
 public:
  std::int32_t teeth = 0;
  std::string label;
  SceneObject* axle = nullptr;
  Gear* driver = nullptr;
  std::vector<Hook> hooks;
  // Working state: not a designer field, so a copy starts without it.
  std::int32_t turns = 0;

  // Filled by OnCreate to show what the fields held at that moment; -1 would mean the hook never
  // ran.
  std::int32_t teethAtCreate = -1;
  SceneObject* axleAtCreate = nullptr;

  // Only the fields listed here are carried over to a copy. The turns and the two AtCreate fields
  // are not listed, so they start at their defaults.
  static void Describe(FieldTable<Gear>& table) {
    table.Field("teeth", &Gear::teeth)
        .Field("label", &Gear::label)
        .Field("axle", &Gear::axle)
        .Field("driver", &Gear::driver)
        .Field("hooks", &Gear::hooks);
  }
  void OnCreate() override {
    teethAtCreate = teeth;
    axleAtCreate = axle;
    Events().push_back("create " + Object().Path());
  }
  void OnEnable() override { Events().push_back("enable " + Object().Path()); }
};

// Press (a gear) with Shaft, an inactive Guard and Lever (a switched-off gear), all beside a Wall
// that stands outside the subtree being copied.
class InstantiateTest : public testing::Test {
 protected:
  InstantiateTest() {
    ComponentRegistry::Global().AddRecord<Hook>("Hook");
    ComponentRegistry::Global().Add<Gear>("Gear");

    press_.SetTag("Machine");
    press_.Node().SetLocalPosition({1, 2, 3});
    press_.Node().SetLocalEulerAngles({0, 45, 0});
    press_.Node().SetLocalScale({1, 2, 1});
    shaft_.Node().SetLocalPosition({0, 1, 0});
    guard_.SetActive(false);

    Gear& shaftGear = shaft_.AddComponent<Gear>();
    shaftGear.teeth = 8;
    // The wall lies outside the copied tree, so a copy must go on pointing at this same object.
    shaftGear.axle = &wall_;
    pressGear_.teeth = 12;
    pressGear_.label = "main";
    pressGear_.axle = &shaft_;
    pressGear_.driver = &shaftGear;
    pressGear_.hooks = {{&guard_, 1}, {&wall_, 2}};
    pressGear_.turns = 5;
    // The two gears now drive each other. Whichever is copied first refers to a copy not yet made,
    // so references can be settled only once both exist.
    shaftGear.driver = &pressGear_;
    guard_.AddComponent<Gear>();
    // This gear was created and enabled on being added and is then switched off; its copy must be
    // created but not enabled.
    lever_.AddComponent<Gear>().SetEnabled(false);
    Events().clear();
  }

  Scene scene_;
  SceneObject& wall_ = scene_.CreateObject("Wall");
  SceneObject& line_ = scene_.CreateObject("Line");
  SceneObject& press_ = scene_.CreateObject("Press");
  Gear& pressGear_ = press_.AddComponent<Gear>();
  SceneObject& shaft_ = scene_.CreateObject("Shaft", &press_);
  SceneObject& guard_ = scene_.CreateObject("Guard", &press_);
  SceneObject& lever_ = scene_.CreateObject("Lever", &press_);
};

TEST_F(InstantiateTest, CopiesNamesFlagsPlacementChildOrderAndDesignerFields) {
  // Moving the parent away from the origin tells local placement from world placement: the copy
  // keeps its local (1, 2, 3) and so stands at (11, 2, 3).
  line_.Node().SetLocalPosition({10, 0, 0});
  SceneObject& copy = Instantiate(press_, &line_);

  EXPECT_EQ(copy.Parent(), &line_);
  EXPECT_EQ(copy.Name(), "Press");
  EXPECT_EQ(copy.Tag(), "Machine");
  EXPECT_EQ(copy.Node().LocalPosition(), press_.Node().LocalPosition());
  EXPECT_EQ(copy.Node().LocalRotation(), press_.Node().LocalRotation());
  EXPECT_EQ(copy.Node().LocalScale(), press_.Node().LocalScale());
  ASSERT_EQ(copy.Node().ChildCount(), 3);
  const std::vector<std::string> names = {copy.Node().Child(0).Object().Name(),
                                          copy.Node().Child(1).Object().Name(),
                                          copy.Node().Child(2).Object().Name()};
  EXPECT_EQ(names, (std::vector<std::string>{"Shaft", "Guard", "Lever"}));
  SceneObject& shaft = *copy.FindChild("Shaft");
  EXPECT_EQ(shaft.Node().LocalPosition(), Vec3(0, 1, 0));
  EXPECT_TRUE(shaft.ActiveSelf());
  EXPECT_FALSE(copy.FindChild("Guard")->ActiveSelf());
  EXPECT_FALSE(copy.FindChild("Lever")->GetComponent<Gear>()->Enabled());
  EXPECT_TRUE(copy.GetComponent<Gear>()->Enabled());

  const Gear& gear = *copy.GetComponent<Gear>();
  EXPECT_EQ(gear.teeth, 12);
  EXPECT_EQ(gear.label, "main");
  // The original holds 5 here, which must not be copied.
  EXPECT_EQ(gear.turns, 0);
  ASSERT_EQ(gear.hooks.size(), 2u);
  EXPECT_EQ(gear.hooks[0].weight, 1);
  EXPECT_EQ(gear.hooks[1].weight, 2);
  EXPECT_EQ(shaft.GetComponent<Gear>()->teeth, 8);
}

TEST_F(InstantiateTest, PointsInternalReferencesIntoTheCopyAndKeepsExternalOnes) {
  SceneObject& copy = Instantiate(press_, &line_);

  const Gear& gear = *copy.GetComponent<Gear>();
  SceneObject& shaft = *copy.FindChild("Shaft");
  const Gear& shaftGear = *shaft.GetComponent<Gear>();
  EXPECT_EQ(gear.axle, &shaft);
  EXPECT_EQ(gear.driver, &shaftGear);
  EXPECT_EQ(gear.hooks[0].onto, copy.FindChild("Guard"));
  EXPECT_EQ(gear.hooks[1].onto, &wall_);
  EXPECT_EQ(shaftGear.driver, &gear);
  EXPECT_EQ(shaftGear.axle, &wall_);
  // The original is left as it was.
  EXPECT_EQ(pressGear_.axle, &shaft_);
  EXPECT_EQ(pressGear_.driver, shaft_.GetComponent<Gear>());
}

TEST_F(InstantiateTest, CreatesEveryComponentOfTheFinishedCopyBeforeEnablingAny) {
  SceneObject& copy = Instantiate(press_, &line_);

  // The paths already start with Line, so the copy is attached to its parent before its hooks run.
  // Guard is inactive and appears nowhere; Lever's gear is disabled, so it is created but not
  // enabled.
  EXPECT_EQ(Events(), (std::vector<std::string>{"create Line/Press", "create Line/Press/Shaft",
                                                "create Line/Press/Lever", "enable Line/Press",
                                                "enable Line/Press/Shaft"}));
  const Gear& gear = *copy.GetComponent<Gear>();
  EXPECT_EQ(gear.teethAtCreate, 12);
  EXPECT_EQ(gear.axleAtCreate, copy.FindChild("Shaft"));
  EXPECT_TRUE(gear.IsLive());
  EXPECT_FALSE(copy.FindChild("Guard")->GetComponent<Gear>()->IsCreated());
}

TEST_F(InstantiateTest, AnInactiveCopyIsCreatedWhenFirstActivated) {
  SceneObject& copy = InstantiateInactive(press_, nullptr);

  EXPECT_FALSE(copy.ActiveSelf());
  EXPECT_EQ(copy.Parent(), nullptr);
  EXPECT_EQ(Events(), std::vector<std::string>());
  // References already point into the copy although no hook has run.
  EXPECT_EQ(copy.GetComponent<Gear>()->axle, copy.FindChild("Shaft"));

  copy.SetActive(true);
  // The same order as for an active copy; the paths start at Press because there is no parent.
  EXPECT_EQ(Events(), (std::vector<std::string>{"create Press", "create Press/Shaft", "create Press/Lever",
                                                "enable Press", "enable Press/Shaft"}));
  EXPECT_EQ(copy.GetComponent<Gear>()->axleAtCreate, copy.FindChild("Shaft"));
}

}  // namespace
}  // namespace larkspin
