#pragma once
// Gathers what a scene shows this frame into instance batches: every live ShapeRenderer of an
// active object at its world transform and in its main colour, characters posed from their
// animators, the game's effects as particle bursts, and a blob shadow under each solid thing
// near the floor. Only what the camera's view may show is gathered: each instance's bounding
// sphere, and each shadow's, is tested against the view, part by part for a character. A flat pad
// whose parent's volume the player's volume touches is drawn lit and a little larger: the pad has
// noticed the player. Nothing is allocated once the effect list has grown to the number of
// effects showing at once.

#include <vector>

#include "app/desktop/render/instance_batches.h"
#include "app/desktop/render/mesh_bounds.h"
#include "app/desktop/render/view_frustum.h"
#include "platform/core/math.h"

namespace larkspin {

class Scene;
class SceneNode;
class SceneObject;
class ShapeRenderer;
class TriggerVolume;
struct BurstStyle;

class SceneCollector {
 public:
  SceneCollector();
  // Everything where `view` is left to see everything.
  void Collect(Scene& scene, InstanceBatches& batches, const ViewFrustum& view = ViewFrustum{});

 private:
  struct EffectTrack {
    const SceneObject* object = nullptr;
    float since = 0.0f;
    bool seen = false;
  };

  void Visit(const SceneNode& node, InstanceBatches& batches);
  void AddShape(const SceneObject& object, const ShapeRenderer& renderer, InstanceBatches& batches);
  void AddCharacter(const SceneObject& object, Color colour, InstanceBatches& batches) const;
  void AddBurst(const SceneObject& object, const BurstStyle& style, Color colour,
                InstanceBatches& batches);
  void AddSeen(MeshKind kind, const Mat4& model, Color colour, InstanceBatches& batches) const;
  void AddShadowUnder(Vec3 position, float radius, InstanceBatches& batches) const;
  bool IsNoticingPad(const SceneObject& object, Vec3 scale) const;
  // How long `object` has been showing, counted from the first frame it was seen active.
  float EffectAge(const SceneObject& object);

  MeshBounds bounds_;
  ViewFrustum view_;
  const Scene* scene_ = nullptr;
  const TriggerVolume* player_ = nullptr;
  float time_ = 0.0f;
  std::vector<EffectTrack> effects_;
};

}  // namespace larkspin
