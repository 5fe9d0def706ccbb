/*
 * Checks how scene nodes turn local placements into world ones and back, and how they keep their
 * children in order. Several tests run over one table of parent chains, from a plain offset to
 * three nested links, so the same rule is tried under rotation, scale and both together. The
 * others use small hand-computed scenes, often reading a world position before a change because a
 * cached value must not outlive a move, a turn or a new parent.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/scene.h"

namespace larkspin {
namespace {

using ::testing::ElementsAreArray;

constexpr float kTolerance = 1e-4f;

void ExpectNear(Vec3 actual, Vec3 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
}

// Compared by the angle between them and not by components, since a quaternion and its negation
// stand for the same rotation.
void ExpectSameRotation(Quat actual, Quat expected, const std::string& what) {
  EXPECT_LT(AngleBetween(actual, expected), 0.01f) << what;
}

// Members left out of a braced list keep these defaults, so {{3, 0, 0}} is an offset without
// rotation and with scale 1.
struct Placement {
  Vec3 position{0.0f};
  Vec3 euler{0.0f};
  Vec3 scale{1.0f};
};

void Place(SceneObject& object, const Placement& p) {
  object.Node().SetLocalPosition(p.position);
  object.Node().SetLocalEulerAngles(p.euler);
  object.Node().SetLocalScale(p.scale);
}

// A chain of objects from the top level down, each placed relative to the one above.
SceneObject& BuildChain(Scene& scene, const std::vector<Placement>& chain) {
  // Null for the first link, which puts it on the top level; each later link goes under the one
  // before.
  SceneObject* parent = nullptr;
  for (const Placement& p : chain) {
    SceneObject& link = scene.CreateObject("link", parent);
    Place(link, p);
    parent = &link;
  }
  // Returns the deepest link. The chain must hold at least one placement, otherwise there is no
  // object to return.
  return *parent;
}

struct ChainCase {
  const char* what;
  std::vector<Placement> chain;
};

// No chain has a zero scale, so the round trips below can be undone. Chains with unequal scales
// matter most: a rotation beneath one can skew the child, which a position, a rotation and a scale
// cannot fully express.
const std::vector<ChainCase>& Chains() {
  static const std::vector<ChainCase> cases = {
      {"offset", {{{3, 0, 0}}}},
      {"rotated", {{{1, 2, 3}, {0, 90, 0}}}},
      {"scaled", {{{0, 1, 0}, {}, {2, 2, 2}}}},
      {"rotated and scaled", {{{-2, 0, 5}, {30, 45, 10}, {0.5f, 0.5f, 0.5f}}}},
      {"stretched", {{{1, 1, 1}, {}, {2, 3, 4}}}},
      {"rotated under rotated and scaled",
       {{{1, 0, 0}, {0, 90, 0}, {2, 2, 2}}, {{0, 0, 3}, {45, 0, 0}}}},
      {"rotated under stretched", {{{0, 2, 0}, {}, {2, 1, 0.5f}}, {{1, 0, 1}, {0, 30, 60}}}},
      {"three deep",
       {{{1, 0, 0}, {0, 0, 90}, {1.5f, 1.5f, 1.5f}},
        {{0, 1, 0}, {0, 45, 0}},
        {{0, 0, -2}, {10, 0, 0}, {3, 1, 2}}}},
  };
  return cases;
}

TEST(SceneNode, ReparentingKeepsTheWorldPlacement) {
  for (const ChainCase& c : Chains()) {
    Scene scene;
    SceneObject& parent = BuildChain(scene, c.chain);
    SceneObject& child = scene.CreateObject("child");
    Place(child, {{4, -1, 2}, {10, 20, 30}, {1, 2, 1}});
    // World values are taken while the child is on the top level and serve as the expected result
    // after both moves.
    const Vec3 position = child.Node().Position();
    const Quat rotation = child.Node().Rotation();
    const Vec3 scale = child.Node().LossyScale();

    // By default SetParent keeps the world placement, so the local values have to be recomputed
    // against the new parent.
    child.SetParent(&parent);
    ExpectNear(child.Node().Position(), position, c.what);
    ExpectSameRotation(child.Node().Rotation(), rotation, c.what);
    ExpectNear(child.Node().LossyScale(), scale, c.what);

    child.SetParent(nullptr);
    ExpectNear(child.Node().Position(), position, std::string(c.what) + ", back on top");
    ExpectSameRotation(child.Node().Rotation(), rotation, std::string(c.what) + ", back on top");
    // On the top level local and world scale agree, so the trip must give back the (1, 2, 1) set
    // at the start, without drift from the chain.
    ExpectNear(child.Node().LocalScale(), {1, 2, 1}, std::string(c.what) + ", back on top");
  }
}

TEST(SceneNode, ReparentingCanKeepTheLocalPlacementInstead) {
  for (const ChainCase& c : Chains()) {
    Scene scene;
    SceneObject& parent = BuildChain(scene, c.chain);
    SceneObject& child = scene.CreateObject("child");
    Place(child, {{4, -1, 2}, {10, 20, 30}});
    child.Node().Position();  // cached at the top level

    child.SetParent(&parent, false);

    ExpectNear(child.Node().LocalPosition(), {4, -1, 2}, c.what);
    ExpectSameRotation(child.Node().LocalRotation(), EulerToQuat({10, 20, 30}), c.what);
    // With the local values untouched, the world position is the parent's transform applied to
    // them. A result still at (4, -1, 2) would mean the value cached above was kept.
    ExpectNear(child.Node().Position(), parent.Node().TransformPoint({4, -1, 2}), c.what);
    ExpectSameRotation(child.Node().Rotation(),
                       parent.Node().Rotation() * EulerToQuat({10, 20, 30}), c.what);
  }
}

TEST(SceneNode, PointsAndDirectionsRoundTripThroughAnyChain) {
  const Vec3 points[] = {{0, 0, 0}, {1, 0, 0}, {0.5f, -2, 3}, {-7, 4, 0.25f}};
  for (const ChainCase& c : Chains()) {
    Scene scene;
    const SceneNode& node = BuildChain(scene, c.chain).Node();
    for (Vec3 p : points) {
      // Both orders are tried, local to world and back and the reverse, so neither function can be
      // wrong in a way the other hides.
      ExpectNear(node.InverseTransformPoint(node.TransformPoint(p)), p, c.what);
      ExpectNear(node.TransformPoint(node.InverseTransformPoint(p)), p, c.what);
      ExpectNear(node.InverseTransformDirection(node.TransformDirection(p)), p, c.what);
    }
  }
}

TEST(SceneNode, SettingTheWorldPositionUnderAnyParentLandsThere) {
  for (const ChainCase& c : Chains()) {
    Scene scene;
    SceneObject& child = scene.CreateObject("child", &BuildChain(scene, c.chain));
    // The values are in world space, so the node must work out the local ones that give this
    // result below the chain.
    child.Node().SetPositionAndRotation({2, 3, -4}, EulerToQuat({0, 60, 0}));
    ExpectNear(child.Node().Position(), {2, 3, -4}, c.what);
    ExpectSameRotation(child.Node().Rotation(), EulerToQuat({0, 60, 0}), c.what);
  }
}

TEST(SceneNode, TransformsFollowTheConventionOfTheGame) {
  Scene scene;
  SceneNode& node = scene.CreateObject("a").Node();
  node.SetLocalPosition({1, 0, 0});
  node.SetLocalEulerAngles({0, 90, 0});
  node.SetLocalScale({2, 2, 2});
  ExpectNear(node.Forward(), kRight, "yaw 90 faces right");
  // Scale comes first, then rotation, then position: (0, 0, 1) becomes (0, 0, 2), yaw 90 turns it
  // to (2, 0, 0), and the offset of 1 makes it (3, 0, 0).
  ExpectNear(node.TransformPoint({0, 0, 1}), {3, 0, 0}, "scaled, turned, moved");
}

TEST(SceneNode, WorldPlacementFollowsAMovedAncestorWhateverWasReadBefore) {
  Scene scene;
  SceneObject& grandparent = scene.CreateObject("grandparent");
  SceneObject& parent = scene.CreateObject("parent", &grandparent);
  SceneObject& child = scene.CreateObject("child", &parent);
  child.Node().SetLocalPosition({0, 0, 1});
  ExpectNear(child.Node().Position(), {0, 0, 1}, "at first");

  grandparent.Node().SetLocalPosition({5, 0, 0});
  ExpectNear(child.Node().Position(), {5, 0, 1}, "grandparent moved");

  // Only the parent is read: the child must still see the next move.
  grandparent.Node().SetLocalEulerAngles({0, 90, 0});
  ExpectNear(parent.Node().Position(), {5, 0, 0}, "parent read alone");
  grandparent.Node().SetLocalScale({2, 2, 2});
  // The child's offset (0, 0, 1) is doubled to (0, 0, 2), turned to (2, 0, 0) and moved by 5 to
  // (7, 0, 0).
  ExpectNear(child.Node().Position(), {7, 0, 0}, "grandparent turned and scaled");
  ExpectNear(child.Node().Forward(), kRight, "child turned with it");

  parent.Node().SetPosition({0, 0, 0});
  // Placing the parent at the world origin leaves the grandparent's turn and scale in force, so
  // the child keeps its offset of (2, 0, 0).
  ExpectNear(child.Node().Position(), {2, 0, 0}, "parent placed in the world");
}

TEST(SceneNode, ACleanNodeFollowsItsNewParentWhenKeepingTheLocalPlacement) {
  Scene scene;
  SceneObject& shelf = scene.CreateObject("shelf");
  shelf.Node().SetLocalPosition({0, 3, 0});
  SceneObject& ring = scene.CreateObject("ring");
  SceneObject& gem = scene.CreateObject("gem", &ring);
  gem.Node().SetLocalPosition({1, 0, 0});
  ExpectNear(shelf.Node().Position(), {0, 3, 0}, "shelf");
  // These reads bring the nodes up to date before the move. The gem itself is not reparented, so
  // its cached position must be dropped through the ring.
  ExpectNear(gem.Node().Position(), {1, 0, 0}, "gem before");

  ring.SetParent(&shelf, false);

  ExpectNear(ring.Node().Position(), {0, 3, 0}, "ring on the shelf");
  ExpectNear(gem.Node().Position(), {1, 3, 0}, "gem on the shelf");
}

TEST(SceneNode, AZeroScaledParentGivesFinitePlacements) {
  Scene scene;
  SceneObject& shrunk = scene.CreateObject("shrunk");
  shrunk.Node().SetLocalPosition({1, 2, 3});
  shrunk.Node().SetLocalScale({0, 0, 0});
  SceneObject& child = scene.CreateObject("child");
  child.Node().SetLocalPosition({4, 4, 4});

  // Keeping the world placement is impossible here, as no local value times zero gives it back. A
  // plain division by the scale would leave infinities or NaN.
  child.SetParent(&shrunk);

  for (Vec3 v : {child.Node().LocalPosition(), child.Node().LocalScale(), child.Node().Position()})
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
  // Any finite local position is scaled to zero, so the child lands on the parent's own position.
  ExpectNear(child.Node().Position(), {1, 2, 3}, "collapsed onto the parent");
}

std::vector<std::string> ChildNames(const SceneObject& parent) {
  std::vector<std::string> names;
  for (const SceneNode* child : parent.Node().Children()) names.push_back(child->Object().Name());
  return names;
}

// Siblings start as a, b, c. Taking b out moves c from index 2 to 1, and b returns at the end, not
// at its old place.
TEST(SceneNode, ChildrenAreAppendedLastAndDetachingClosesTheGap) {
  Scene scene;
  SceneObject& tray = scene.CreateObject("tray");
  SceneObject& other = scene.CreateObject("other");
  for (const char* name : {"a", "b", "c"}) scene.CreateObject(name, &tray);
  SceneObject& b = *scene.Find("tray/b");
  SceneObject& c = *scene.Find("tray/c");
  EXPECT_EQ(b.Node().SiblingIndex(), 1);

  b.SetParent(&other);
  EXPECT_THAT(ChildNames(tray), ElementsAreArray({"a", "c"}));
  EXPECT_EQ(c.Node().SiblingIndex(), 1);

  b.SetParent(&tray);
  EXPECT_THAT(ChildNames(tray), ElementsAreArray({"a", "c", "b"}));
  EXPECT_EQ(b.Node().SiblingIndex(), 2);
  EXPECT_EQ(&tray.Node().Child(2), &b.Node());
  EXPECT_EQ(tray.Node().ChildCount(), 3);
  EXPECT_EQ(other.Node().ChildCount(), 0);

  // Top-level objects have sibling indices too, in order of creation here.
  EXPECT_EQ(tray.Node().SiblingIndex(), 0);
  EXPECT_EQ(other.Node().SiblingIndex(), 1);
}

TEST(SceneNode, SetSiblingIndexMovesAChildAndClampsTheIndex) {
  struct Case {
    const char* mover;
    int index;
    std::vector<std::string> order;
  };
  // The index is the place the child ends up in, counted without it: moving a to 2 leaves b, c, d
  // and inserts a after c. Out-of-range values are clamped, so -3 means 0 and 99 means 3.
  const Case cases[] = {
      {"c", 0, {"c", "a", "b", "d"}},  {"a", 2, {"b", "c", "a", "d"}},
      {"b", 3, {"a", "c", "d", "b"}},  {"b", 1, {"a", "b", "c", "d"}},
      {"d", -3, {"d", "a", "b", "c"}}, {"a", 99, {"b", "c", "d", "a"}},
  };
  for (const Case& c : cases) {
    // A new scene for each case, since each expected order starts from a, b, c, d.
    Scene scene;
    SceneObject& tray = scene.CreateObject("tray");
    for (const char* name : {"a", "b", "c", "d"}) scene.CreateObject(name, &tray);
    SceneObject& mover = *tray.FindChild(c.mover);

    mover.Node().SetSiblingIndex(c.index);

    EXPECT_EQ(ChildNames(tray), c.order) << c.mover << " to " << c.index;
    EXPECT_EQ(mover.Node().SiblingIndex(), std::clamp(c.index, 0, 3))
        << c.mover << " to " << c.index;
  }
}

}  // namespace
}  // namespace larkspin
