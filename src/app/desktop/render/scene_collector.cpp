#include "app/desktop/render/scene_collector.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "app/desktop/render/character_pose.h"
#include "app/desktop/render/effect_burst.h"
#include "app/game_tags.h"
#include "platform/sequences/character_animator.h"
#include "platform/core/scene.h"
#include "platform/ui/shape_renderer.h"
#include "platform/triggers/trigger_volume.h"

namespace larkspin {

namespace {

// Effects showing at once in a busy shop, with room to spare.
constexpr std::size_t kExpectedEffects = 64;

// Things higher than this above the floor cast no shadow: a stack on someone's back is already
// under its carrier's.
constexpr float kShadowHeight = 1.2f;
constexpr float kShadowStrength = 0.45f;
constexpr float kCharacterShadowRadius = 0.42f;
// A shadow's square lies at most this high above the floor, its corners this many radii out.
constexpr float kShadowCeiling = 0.05f;
constexpr float kSquareCorner = 1.415f;
constexpr float kParticleOpacity = 0.95f;
// A pad the player stands on lights up and grows a little, so the player sees it has noticed.
constexpr float kNoticedGrowth = 1.12f;
constexpr float kNoticedLight = 0.55f;
constexpr float kNoticedAlpha = 0.8f;

// Half the width of each mesh at scale 1, for the size of its shadow.
float FootprintRadius(MeshKind kind) {
  switch (kind) {
    case MeshKind::Box: return 0.62f;
    case MeshKind::Sphere: return 0.5f;
    case MeshKind::Cylinder: return 0.55f;
    case MeshKind::Capsule: return 0.3f;
    case MeshKind::Limb: return 0.3f;
    case MeshKind::Stone: return 0.2f;
    case MeshKind::Diamond: return 0.17f;
    case MeshKind::Ring: return 0.13f;
    case MeshKind::Crown: return 0.17f;
    case MeshKind::Note: return 0.18f;
    case MeshKind::Count: break;
  }
  return 0.5f;
}

}  // namespace

SceneCollector::SceneCollector() { effects_.reserve(kExpectedEffects); }

void SceneCollector::Collect(Scene& scene, InstanceBatches& batches, const ViewFrustum& view) {
  view_ = view;
  // Tracks of another scene's effects mean nothing here.
  if (scene_ != &scene) effects_.clear();
  scene_ = &scene;
  time_ = scene.Time();
  for (EffectTrack& track : effects_) track.seen = false;
  player_ = nullptr;
  for (const SceneNode* child : scene.RootNode().Children()) {
    const SceneObject& object = child->Object();
    if (!object.ActiveInScene() || !object.CompareTag(tags::Player)) continue;
    if (const auto* volume = object.GetComponent<TriggerVolume>(); volume && volume->IsLive()) player_ = volume;
    break;
  }
  Visit(scene.RootNode(), batches);
  // Effects that went back to the pool start afresh when they show again.
  std::erase_if(effects_, [](const EffectTrack& track) { return !track.seen; });
}

void SceneCollector::Visit(const SceneNode& node, InstanceBatches& batches) {
  for (const SceneNode* child : node.Children()) {
    const SceneObject& object = child->Object();
    if (!object.ActiveInScene()) continue;
    if (const auto* renderer = object.GetComponent<ShapeRenderer>(); renderer && renderer->IsLive()) {
      AddShape(object, *renderer, batches);
    }
    Visit(*child, batches);
  }
}

void SceneCollector::AddShape(const SceneObject& object, const ShapeRenderer& renderer,
                              InstanceBatches& batches) {
  const Color colour = renderer.MainColor();
  if (const std::optional<BurstStyle> burst = BurstStyleOf(object.Name())) {
    AddBurst(object, *burst, colour, batches);
    return;
  }
  const std::optional<MeshKind> kind = MeshKindOf(renderer.shape);
  if (!kind) {
    AddCharacter(object, colour, batches);
    return;
  }
  const SceneNode& node = object.Node();
  const Vec3 scale = glm::abs(node.LossyScale());
  if (IsNoticingPad(object, scale)) {
    const Color lit{glm::mix(Vec3(colour), Vec3(1.0f), kNoticedLight), std::max(colour.w, kNoticedAlpha)};
    AddSeen(*kind, glm::scale(node.LocalToWorld(), Vec3(kNoticedGrowth, 1.0f, kNoticedGrowth)), lit,
            batches);
    return;
  }
  AddSeen(*kind, node.LocalToWorld(), colour, batches);
  // Flat things (the floor, a conveyor belt, a pad) and see-through ones cast no shadow.
  const float width = std::max(scale.x, scale.z);
  if (colour.w < 1.0f || scale.y < 0.2f * width) return;
  AddShadowUnder(node.Position(), FootprintRadius(*kind) * width, batches);
}

void SceneCollector::AddSeen(MeshKind kind, const Mat4& model, Color colour,
                             InstanceBatches& batches) const {
  if (view_.Sees(model, bounds_.Of(kind))) batches.Add(kind, model, colour);
}

void SceneCollector::AddShadowUnder(Vec3 position, float radius, InstanceBatches& batches) const {
  const float height = std::max(position.y, 0.0f);
  if (height > kShadowHeight) return;
  const Vec3 floorCentre{position.x, 0.0f, position.z};
  if (!view_.Sees({floorCentre, std::abs(radius) * kSquareCorner + kShadowCeiling})) return;
  batches.AddShadow(floorCentre, radius, kShadowStrength * (1.0f - height / (kShadowHeight * 1.25f)));
}

bool SceneCollector::IsNoticingPad(const SceneObject& object, Vec3 scale) const {
  // A pad is the flat look of an object with a volume the player can walk into.
  if (!player_ || scale.y > 0.1f * std::max(scale.x, scale.z)) return false;
  const SceneNode* parent = object.Node().Parent();
  if (!parent) return false;
  const auto* volume = parent->Object().GetComponent<TriggerVolume>();
  if (!volume || !volume->IsLive() || volume == player_) return false;
  return Overlap(volume->PlacedInWorld(), player_->PlacedInWorld());
}

void SceneCollector::AddCharacter(const SceneObject& object, Color colour,
                                  InstanceBatches& batches) const {
  const auto* animator = object.GetComponent<CharacterAnimator>();
  const CharacterStance stance = animator ? StanceOf(*animator) : CharacterStance{};
  const Mat4& world = object.Node().LocalToWorld();
  for (const CharacterPart& part : PoseCharacter(colour, stance, time_)) {
    AddSeen(part.mesh, world * part.local, part.color, batches);
  }
  AddShadowUnder(object.Node().Position(), kCharacterShadowRadius * object.Node().LossyScale().x,
                 batches);
}

void SceneCollector::AddBurst(const SceneObject& object, const BurstStyle& style, Color colour,
                              InstanceBatches& batches) {
  const float age = EffectAge(object);
  const Vec3 origin = object.Node().Position();
  for (int i = 0; i < style.particles; ++i) {
    const BurstParticle particle = ParticleAt(style, i, age);
    if (particle.alpha <= 0.0f || particle.size <= 0.0f) continue;
    // Each cube tumbles at its own pace.
    const float spin = age * 6.0f + static_cast<float>(i);
    Mat4 model = glm::translate(Mat4(1.0f), origin + particle.offset);
    model = glm::rotate(model, spin, glm::normalize(Vec3(1.0f, 0.7f, 0.3f)));
    model = glm::scale(model, Vec3(particle.size));
    // Kept below full alpha even at birth, so that particles always go to the see-through pass
    // and never hide one another in the depth buffer.
    const float alpha = colour.w * particle.alpha * kParticleOpacity;
    AddSeen(MeshKind::Box, model, {colour.x, colour.y, colour.z, alpha}, batches);
  }
}

float SceneCollector::EffectAge(const SceneObject& object) {
  for (EffectTrack& track : effects_) {
    if (track.object != &object) continue;
    track.seen = true;
    return time_ - track.since;
  }
  effects_.push_back({&object, time_, true});
  return 0.0f;
}

}  // namespace larkspin
