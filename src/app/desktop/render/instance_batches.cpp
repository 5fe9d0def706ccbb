#include "app/desktop/render/instance_batches.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

namespace larkspin {

namespace {

// See-through below this; designers' glassy pads use 0.3 to 0.5.
constexpr float kSolidAlpha = 0.999f;
// The shop's floor and walls are 16 m and more; a machine or a counter is at most a few metres.
constexpr float kBackdropLength = 8.0f;

bool IsBackdrop(const Mat4& model) {
  const float longest = std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])),
                                  glm::length(Vec3(model[2]))});
  return longest >= kBackdropLength;
}

}  // namespace

void InstanceBatches::Clear() {
  for (auto& list : lists_) list.clear();
  shadows_.clear();
}

void InstanceBatches::Add(MeshKind kind, const Mat4& model, Color color) {
  const RenderPass pass = color.w < kSolidAlpha ? RenderPass::SeeThrough
                         : IsBackdrop(model)   ? RenderPass::Backdrop
                                               : RenderPass::Solid;
  lists_[Index(kind, pass)].push_back({model, color});
}

void InstanceBatches::AddShadow(Vec3 floorCentre, float radius, float strength) {
  const Mat4 model = glm::scale(glm::translate(Mat4(1.0f), floorCentre), {radius, 1.0f, radius});
  shadows_.push_back({model, {0.0f, 0.0f, 0.0f, strength}});
}

std::size_t InstanceBatches::InstanceCount() const {
  std::size_t count = shadows_.size();
  for (const auto& list : lists_) count += list.size();
  return count;
}

}  // namespace larkspin
