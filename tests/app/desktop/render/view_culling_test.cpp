// What the camera cannot see is left out of the frame, and nothing it can see is: a shape with
// any corner of its mesh on the screen is drawn, whatever moves, turns or scales its parents; a
// tall pillar whose middle is below the screen but whose top shows is drawn; a character and the
// stack it carries are drawn while any part of them shows; a shape wholly past an edge is not;
// in the busy shop, with the view following the player, fewer instances are drawn and none that
// shows is missing.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "app/autoplay/auto_player.h"
#include "app/desktop/framed_shop.h"
#include "app/desktop/render/mesh_kind.h"
#include "app/desktop/render/scene_collector.h"
#include "app/desktop/render/view_frustum.h"
#include "catalog/game_shapes.h"
#include "heap_allocations.h"
#include "platform/core/scene.h"
#include "platform/ui/scene_camera.h"
#include "platform/ui/shape_renderer.h"
#include "progress/preference_keys.h"
#include "ui/ui_manager.h"

namespace larkspin {
namespace {

// An upright phone's view of the shop: from high behind the counter, looking down and ahead.
const Mat4 kShopView = glm::perspective(glm::radians(40.0f), 540.0f / 960.0f, 0.3f, 60.0f) *
                       glm::lookAt(Vec3(0.0f, 11.0f, -8.0f), Vec3(0.0f, 0.0f, 1.0f), Vec3(0.0f, 1.0f, 0.0f));
// The depth on the screen of a point about 10 m from the eye.
constexpr float kTenMetresDeep = 0.95f;

enum class Seen { Shows, Hidden, Unsure };

const MeshData& MeshOf(MeshKind kind) {
  static const std::array<MeshData, kMeshKindCount> meshes = [] {
    std::array<MeshData, kMeshKindCount> built;
    for (std::size_t k = 0; k < kMeshKindCount; ++k) built[k] = BuildMesh(static_cast<MeshKind>(k));
    return built;
  }();
  return meshes[static_cast<std::size_t>(kind)];
}

// The shadow's square as the renderer draws it: 1 across its half, just above the floor.
const std::vector<Vec3> kShadowSquare{{-1.0f, 0.03f, -1.0f}, {-1.0f, 0.03f, 1.0f}, {1.0f, 0.03f, 1.0f},
                                      {1.0f, 0.03f, -1.0f}};

// What the screen makes of `corners` placed by `model`: shows where a corner lands inside the
// screen and its depth range; hidden where all of them lie more than `margin` (a share of the
// screen's half) past one edge, for then nothing between them can show either.
Seen Judge(const Mat4& viewProjection, const Mat4& model, const std::vector<Vec3>& corners,
           float margin) {
  std::array<bool, 6> allPast{};
  allPast.fill(true);
  for (const Vec3& corner : corners) {
    const Vec4 clip = viewProjection * model * Vec4(corner, 1.0f);
    bool inside = true;
    for (int axis = 0; axis < 3; ++axis) {
      const float reach = clip.w * (1.0f + margin);
      allPast[static_cast<std::size_t>(2 * axis)] =
          allPast[static_cast<std::size_t>(2 * axis)] && clip[axis] < -reach;
      allPast[static_cast<std::size_t>(2 * axis + 1)] =
          allPast[static_cast<std::size_t>(2 * axis + 1)] && clip[axis] > reach;
      inside = inside && clip.w > 0.0f && std::abs(clip[axis]) <= clip.w;
    }
    if (inside) return Seen::Shows;
  }
  for (bool past : allPast) {
    if (past) return Seen::Hidden;
  }
  return Seen::Unsure;
}

Seen Judge(const Mat4& viewProjection, MeshKind kind, const Mat4& model, float margin) {
  std::vector<Vec3> corners;
  for (const MeshVertex& vertex : MeshOf(kind).vertices) corners.push_back(vertex.position);
  return Judge(viewProjection, model, corners, margin);
}

bool Holds(std::span<const InstanceData> list, const Mat4& model) {
  for (const InstanceData& instance : list) {
    if (instance.model == model) return true;
  }
  return false;
}

// What the view drops of the whole scene, judged against the meshes themselves.
struct Culling {
  std::size_t all = 0;
  std::size_t drawn = 0;
  std::size_t drawnShapes = 0;  // without the shadows
  std::string missing;  // shapes and shadows that show but were dropped
};

Culling CullingOf(Scene& scene, const Mat4& viewProjection) {
  SceneCollector everything;
  InstanceBatches all;
  everything.Collect(scene, all);
  SceneCollector viewed;
  InstanceBatches drawn;
  viewed.Collect(scene, drawn, ViewFrustum(viewProjection));
  Culling culling{all.InstanceCount(), drawn.InstanceCount(),
                  drawn.InstanceCount() - drawn.Shadows().size(), ""};
  for (std::size_t k = 0; k < kMeshKindCount; ++k) {
    const auto kind = static_cast<MeshKind>(k);
    for (RenderPass pass : {RenderPass::Solid, RenderPass::Backdrop, RenderPass::SeeThrough}) {
      for (const InstanceData& instance : all.Of(kind, pass)) {
        if (Judge(viewProjection, kind, instance.model, 0.0f) == Seen::Shows &&
            !Holds(drawn.Of(kind, pass), instance.model)) {
          culling.missing += "mesh " + std::to_string(k) + " at " +
                             std::to_string(instance.model[3].x) + ", " +
                             std::to_string(instance.model[3].y) + ", " +
                             std::to_string(instance.model[3].z) + "; ";
        }
      }
    }
  }
  for (const InstanceData& shadow : all.Shadows()) {
    if (Judge(viewProjection, shadow.model, kShadowSquare, 0.0f) == Seen::Shows &&
        !Holds(drawn.Shadows(), shadow.model)) {
      culling.missing += "a shadow at " + std::to_string(shadow.model[3].x) + ", " +
                         std::to_string(shadow.model[3].z) + "; ";
    }
  }
  return culling;
}

// Where a point `deep` into the screen lands in the world, from the screen's middle out to `ndc`.
Vec3 WorldAt(Vec2 ndc, float deep) {
  const Vec4 world = glm::inverse(kShopView) * Vec4(ndc, deep, 1.0f);
  return Vec3(world) / world.w;
}

SceneObject& AddShape(Scene& scene, const char* name, PrimitiveShape shape, SceneObject* parent = nullptr) {
  Scene::BuildScope build(scene);
  SceneObject& object = scene.CreateObject(name, parent);
  auto& renderer = object.AddComponent<ShapeRenderer>();
  renderer.shape = shape;
  renderer.color = {0.7f, 0.6f, 0.5f, 1.0f};
  return object;
}

struct EdgeCase {
  const char* name;
  Vec2 outward;  // from the screen's middle through the edge, in screen units
};

const EdgeCase kEdges[] = {{"Right", {1.0f, 0.0f}}, {"Left", {-1.0f, 0.0f}}, {"Top", {0.0f, 1.0f}},
                           {"Bottom", {0.0f, -1.0f}}};

// A display table moved, turned and scaled as the shop's are, a stone and a ball on it, and a
// crate under a squashed shelf; each is walked out past one edge of the screen in small steps.
TEST(ViewCullingTest, AShapeIsDrawnWhileAnyOfItShowsAndDroppedOncePastAnEdge) {
  const PrimitiveShape kinds[] = {PrimitiveShape::Sphere, PrimitiveShape::Box, PrimitiveShape::Cylinder,
                                  PrimitiveShape::Capsule, GameShape::Stone, GameShape::Ring,
                                  GameShape::Crown, GameShape::Note, GameShape::Diamond};
  for (const EdgeCase& edge : kEdges) {
    for (const PrimitiveShape shape : kinds) {
      for (const bool evenScale : {true, false}) {
        SCOPED_TRACE(std::string(edge.name) + " edge, shape " + std::to_string(static_cast<int>(shape)) +
                     (evenScale ? ", parent scaled evenly" : ", parent squashed"));
        Scene scene;
        SceneObject& table = AddShape(scene, "Table", PrimitiveShape::Box);
        table.Node().SetLocalPosition({2.0f, 0.0f, 3.0f});
        table.Node().SetLocalEulerAngles({0.0f, 35.0f, 0.0f});
        table.Node().SetLocalScale(evenScale ? Vec3(1.5f) : Vec3(3.0f, 0.6f, 1.2f));
        table.GetComponent<ShapeRenderer>()->SetEnabled(false);
        SceneObject& item = AddShape(scene, "Item", shape, &table);
        item.Node().SetLocalScale(Vec3(0.4f));
        item.Node().SetLocalEulerAngles({20.0f, 50.0f, 0.0f});

        int shown = 0;
        int hidden = 0;
        for (float out = 0.7f; out < 1.6f; out += 0.01f) {
          item.Node().SetPosition(WorldAt(edge.outward * out, kTenMetresDeep));
          const Culling culling = CullingOf(scene, kShopView);
          ASSERT_TRUE(culling.missing.empty()) << "at " << out << ": " << culling.missing;
          const MeshKind kind = *MeshKindOf(shape);
          const Mat4& model = item.Node().LocalToWorld();
          if (Judge(kShopView, kind, model, 0.0f) == Seen::Shows) ++shown;
          // A round thing scaled evenly is bounded tightly: past the edge by a hair, it is dropped.
          if (evenScale && shape == PrimitiveShape::Sphere &&
              Judge(kShopView, kind, model, 0.02f) == Seen::Hidden) {
            ++hidden;
            EXPECT_EQ(culling.drawnShapes, 0u) << "at " << out;
          }
        }
        EXPECT_GT(shown, 0);
        if (evenScale && shape == PrimitiveShape::Sphere) {
          EXPECT_GT(hidden, 0);
        }
      }
    }
  }
}

// A pillar 6 m tall near the eye: its middle is below the screen's bottom edge, its top shows.
TEST(ViewCullingTest, ATallPillarWhoseMiddleIsOffScreenButWhoseTopShowsIsDrawn) {
  Scene scene;
  SceneObject& pillar = AddShape(scene, "Pillar", PrimitiveShape::Box);
  pillar.Node().SetLocalScale({0.4f, 6.0f, 0.4f});
  bool found = false;
  for (float z = -8.0f; z < 10.0f && !found; z += 0.05f) {
    pillar.Node().SetLocalPosition({0.0f, 3.0f, z});
    const Vec4 middle = kShopView * Vec4(0.0f, 3.0f, z, 1.0f);
    const Vec4 top = kShopView * Vec4(0.0f, 6.0f, z, 1.0f);
    found = middle.w > 0.0f && middle.y < -middle.w && top.y > -0.9f * top.w && top.y < top.w;
  }
  ASSERT_TRUE(found) << "a place where the pillar's middle is below the screen and its top on it";
  const Culling culling = CullingOf(scene, kShopView);
  EXPECT_TRUE(culling.missing.empty()) << culling.missing;
  EXPECT_EQ(culling.drawn, 1u) << "the pillar, and no shadow of something so tall";
}

// A customer carrying five notes on its back walks out past the left edge: while any of its body
// or its stack shows, that part is drawn, and once all of it is past the edge nothing is.
TEST(ViewCullingTest, ACharacterAndItsStackAreDrawnWhileAnyPartShows) {
  Scene scene;
  SceneObject& customer = AddShape(scene, "Customer", GameShape::Character);
  Scene::BuildScope build(scene);
  SceneObject& stack = scene.CreateObject("Stack", &customer);
  stack.Node().SetLocalPosition({0.0f, 1.0f, -0.35f});
  for (int i = 0; i < 5; ++i) {
    AddShape(scene, "Note", GameShape::Note, &stack).Node().SetLocalPosition({0.0f, 0.1f * static_cast<float>(i), 0.0f});
  }
  const Vec3 floorNear = WorldAt({0.0f, 0.0f}, kTenMetresDeep);
  int partly = 0;
  bool gone = false;
  for (float out = 0.6f; out < 2.0f; out += 0.01f) {
    Vec3 at = WorldAt({-out, 0.0f}, kTenMetresDeep);
    at.y = 0.0f;
    at.z = floorNear.z;
    customer.Node().SetLocalPosition(at);
    const Culling culling = CullingOf(scene, kShopView);
    ASSERT_TRUE(culling.missing.empty()) << "at " << out << ": " << culling.missing;
    const Vec4 feet = kShopView * Vec4(at, 1.0f);
    if (feet.x < -feet.w && culling.drawnShapes > 0) ++partly;
    if (culling.drawn == 0) gone = true;
  }
  EXPECT_GT(partly, 0) << "steps with the feet off screen and some of the customer still drawn";
  EXPECT_TRUE(gone);
}

// The open shop after the tutorial, every spot paid, followed on an upright phone while the bot
// plays it: the frame draws fewer instances than the shop holds, none that shows is missing, and
// culling allocates nothing.
TEST(ViewCullingTest, TheBusyShopFollowedOnAPhoneDrawsFewerInstancesAndMissesNoneThatShows) {
  namespace keys = preference_keys;
  RegisterGameComponents();
  test::CapturedLog log;
  test::RecordedServices recorded;
  keys::Write(recorded.preferences, keys::FirstTime, 1);
  keys::Write(recorded.preferences, keys::RecentUnlockCount, 8);
  keys::Write(recorded.preferences, keys::gameTutorial, 8);
  for (int i = 0; i < 8; ++i) {
    keys::Write(recorded.preferences, keys::RequiredPrice(i), 0);
    keys::Write(recorded.preferences, keys::ItemUnlocked(i), keys::kUnlocked);
  }
  Scene scene{7, &recorded.services};
  const SceneLoadResult result = LoadSceneFile(scene, test::kShopScene);
  ASSERT_TRUE(result.ok) << result.error;
  test::FramedShop shop(scene, {540, 960});
  shop.Frame();
  UIManager::instance->PlayBtn();
  AutoPlayer bot;
  std::size_t fewest = 1000000;
  std::size_t most = 0;
  int checks = 0;
  SceneCollector collector;
  InstanceBatches batches;
  for (int frame = 0; frame < 60 * 90; ++frame) {
    bot.Update(scene);
    shop.Frame();
    if (frame % 60 != 0) continue;
    ASSERT_FALSE(shop.Framing().FramesWholeWork()) << "frame " << frame;
    const SceneCamera& camera = shop.View();
    const Mat4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
    const Culling culling = CullingOf(scene, viewProjection);
    ASSERT_TRUE(culling.missing.empty()) << "frame " << frame << ": " << culling.missing;
    EXPECT_LT(culling.drawn, culling.all) << "frame " << frame;
    fewest = std::min(fewest, culling.all - culling.drawn);
    most = std::max(most, culling.all - culling.drawn);
    ++checks;

    batches.Clear();
    collector.Collect(scene, batches, ViewFrustum(viewProjection));
    const std::size_t heap = heap::HeapAllocations();
    batches.Clear();
    collector.Collect(scene, batches, ViewFrustum(viewProjection));
    EXPECT_EQ(heap::HeapAllocations(), heap) << "frame " << frame;
  }
  EXPECT_EQ(checks, 90);
  RecordProperty("fewest_dropped", static_cast<int>(fewest));
  RecordProperty("most_dropped", static_cast<int>(most));
  std::printf("instances dropped per frame: %zu to %zu\n", fewest, most);
}

}  // namespace
}  // namespace larkspin
