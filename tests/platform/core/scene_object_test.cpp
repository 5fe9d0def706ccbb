/*
 * Checks the active state of scene objects, the hooks it triggers, and the lookups by path and by
 * component. The fixture gives each test a fresh chain of grandparent, parent and child, and the
 * tests switch or move parts of it. Hook calls go to a HookLog, which is emptied with Take before
 * the step under test so that setup calls do not count.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/hook_log.h"
#include "platform/core/scene.h"

namespace larkspin {
namespace {

using test::HookLog;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Enabling : public Component {
 public:
  Enabling(HookLog& log, std::string label) : log_(log), label_(std::move(label)) {}
  void OnEnable() override { log_.Add(label_, "OnEnable"); }
  void OnDisable() override { log_.Add(label_, "OnDisable"); }
  void OnStart() override { log_.Add(label_, "OnStart"); }

 private:
  HookLog& log_;
  std::string label_;
};

class SceneObjectTest : public ::testing::Test {
 protected:
  Scene scene;
  HookLog log{scene};
  // Members are initialised in the order declared, so each object can name the one before it as
  // its parent.
  SceneObject& grandparent = scene.CreateObject("grandparent");
  SceneObject& parent = scene.CreateObject("parent", &grandparent);
  SceneObject& child = scene.CreateObject("child", &parent);
};

TEST_F(SceneObjectTest, ActiveInSceneNeedsTheOwnFlagAndEveryAncestor) {
  grandparent.SetActive(false);
  EXPECT_FALSE(parent.ActiveInScene());
  EXPECT_FALSE(child.ActiveInScene());
  // Switching an ancestor off leaves the child's own flag alone, which is why it comes back by
  // itself later.
  EXPECT_TRUE(child.ActiveSelf());

  child.SetActive(false);
  grandparent.SetActive(true);
  EXPECT_TRUE(parent.ActiveInScene());
  EXPECT_FALSE(child.ActiveInScene());

  child.SetActive(true);
  EXPECT_TRUE(child.ActiveInScene());
}

TEST_F(SceneObjectTest, AnObjectCreatedUnderAnInactiveParentIsInactive) {
  parent.SetActive(false);
  // The inactive object is two levels up, so the new object must look beyond its direct parent.
  SceneObject& late = scene.CreateObject("late", &child);
  EXPECT_TRUE(late.ActiveSelf());
  EXPECT_FALSE(late.ActiveInScene());
  parent.SetActive(true);
  EXPECT_TRUE(late.ActiveInScene());
}

TEST_F(SceneObjectTest, ReparentingUnderAnInactiveParentDisablesTheSubtreeAndBackEnablesIt) {
  child.AddComponent<Enabling>(log, "c");
  SceneObject& below = scene.CreateObject("below", &child);
  below.AddComponent<Enabling>(log, "b");
  SceneObject& shelf = scene.CreateObject("shelf");
  SceneObject& box = scene.CreateObject("box", &shelf);
  // The box keeps its own flag and is inactive only through the shelf, so the move below has to
  // heed the whole line of ancestors.
  shelf.SetActive(false);
  scene.Step(0.01f);
  log.Take();

  child.SetParent(&box);
  EXPECT_FALSE(child.ActiveInScene());
  EXPECT_FALSE(below.ActiveInScene());
  // The moved object's component is told before the one beneath it, and the same order holds when
  // they are enabled again.
  EXPECT_THAT(log.Take(), ElementsAre("c.OnDisable@1", "b.OnDisable@1"));

  child.SetParent(&parent);
  EXPECT_TRUE(child.ActiveInScene());
  EXPECT_TRUE(below.ActiveInScene());
  // This step would show a repeated OnStart, but none is expected: both components started in the
  // first step, and being enabled again does not start them anew.
  scene.Step(0.01f);
  EXPECT_THAT(log.Entries(), ElementsAre("c.OnEnable@1", "b.OnEnable@1"));
}

TEST_F(SceneObjectTest, ReparentingAnInactiveObjectCallsNothing) {
  child.AddComponent<Enabling>(log, "c");
  child.SetActive(false);
  log.Take();
  SceneObject& shelf = scene.CreateObject("shelf");
  shelf.SetActive(false);

  // The child's own flag is off, so it is inactive before and after both moves, and no hook has a
  // change to report.
  child.SetParent(&shelf);
  child.SetParent(nullptr);

  EXPECT_THAT(log.Entries(), IsEmpty());
  EXPECT_FALSE(child.ActiveInScene());
}

TEST_F(SceneObjectTest, PathsAndFindWalkNamesFromTheTopLevel) {
  EXPECT_EQ(child.Path(), "grandparent/parent/child");
  EXPECT_EQ(scene.Find("grandparent/parent/child"), &child);
  EXPECT_EQ(scene.Find("grandparent"), &grandparent);
  EXPECT_EQ(grandparent.FindChild("parent/child"), &child);
  // A path has to name every level; leaving out "parent" finds nothing, and neither does going on
  // past the last object.
  EXPECT_EQ(scene.Find("grandparent/child"), nullptr);
  EXPECT_EQ(scene.Find("grandparent/parent/child/none"), nullptr);
  EXPECT_EQ(grandparent.Parent(), nullptr);
  EXPECT_EQ(child.Parent(), &parent);

  child.SetParent(nullptr);
  EXPECT_EQ(child.Path(), "child");
  EXPECT_EQ(scene.Find("child"), &child);
  EXPECT_EQ(child.Parent(), nullptr);
}

class Marker : public Component {};

TEST_F(SceneObjectTest, ComponentSearchDownSkipsInactiveObjectsUnlessAsked) {
  Marker& marker = child.AddComponent<Marker>();
  EXPECT_EQ(grandparent.GetComponentInChildren<Marker>(), &marker);
  // The upward search includes the object it starts from, and it never looks down, so the
  // grandparent finds nothing.
  EXPECT_EQ(child.GetComponentInParent<Marker>(), &marker);
  EXPECT_EQ(grandparent.GetComponentInParent<Marker>(), nullptr);

  parent.SetActive(false);
  // The child's own flag is still on; it is skipped because its parent is off.
  EXPECT_EQ(grandparent.GetComponentInChildren<Marker>(), nullptr);
  EXPECT_EQ(grandparent.GetComponentInChildren<Marker>(true), &marker);
}

}  // namespace
}  // namespace larkspin
