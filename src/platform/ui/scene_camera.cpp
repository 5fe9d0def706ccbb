#include "platform/ui/scene_camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene_files/component_registry.h"
#include "platform/core/scene_node.h"

namespace larkspin {

void SceneCamera::Describe(FieldTable<SceneCamera>& table) {
  table.Field("fieldOfView", &SceneCamera::fieldOfView)
      .Field("nearClip", &SceneCamera::nearClip)
      .Field("farClip", &SceneCamera::farClip)
      .Field("minHorizontalFieldOfView", &SceneCamera::minHorizontalFieldOfView);
}

float SceneCamera::VerticalFieldOfView() const {
  if (minHorizontalFieldOfView <= 0.0f) return fieldOfView;
  // The vertical angle at which this screen's width shows the least horizontal angle.
  const float needed = 2.0f * std::atan(std::tan(minHorizontalFieldOfView * 0.5f * kDegToRad) / Aspect()) / kDegToRad;
  return std::max(fieldOfView, needed);
}

void SceneCamera::SetPixelViewport(float x, float y, float width, float height) {
  x_ = x;
  y_ = y;
  width_ = width;
  height_ = height;
}

Vec3 SceneCamera::EyePosition() const { return Node().Position() + eyeShift_; }

Vec3 SceneCamera::WorldToScreenPoint(Vec3 world) const {
  const Vec3 local = glm::inverse(Node().Rotation()) * (world - EyePosition());
  const float tanHalf = std::tan(VerticalFieldOfView() * 0.5f * kDegToRad);
  const float depth = local.z;
  // Points behind the camera project mirrored, as a pinhole would; callers test z.
  const float safeDepth = std::abs(depth) < 1e-6f ? (depth < 0.0f ? -1e-6f : 1e-6f) : depth;
  const float ndcX = local.x / (safeDepth * tanHalf * Aspect());
  const float ndcY = local.y / (safeDepth * tanHalf);
  return {x_ + (ndcX + 1.0f) * 0.5f * width_, y_ + (ndcY + 1.0f) * 0.5f * height_, depth};
}

Vec3 SceneCamera::ScreenToWorldPoint(Vec3 screen) const {
  const float tanHalf = std::tan(VerticalFieldOfView() * 0.5f * kDegToRad);
  const float ndcX = width_ > 0.0f ? (screen.x - x_) / width_ * 2.0f - 1.0f : 0.0f;
  const float ndcY = height_ > 0.0f ? (screen.y - y_) / height_ * 2.0f - 1.0f : 0.0f;
  const Vec3 local{ndcX * screen.z * tanHalf * Aspect(), ndcY * screen.z * tanHalf, screen.z};
  return EyePosition() + Node().Rotation() * local;
}

Mat4 SceneCamera::ViewMatrix() const {
  // Camera space: x right, y up, z forward; the renderer flips z for its right-handed clip space.
  const Mat4 rotation = glm::mat4_cast(glm::inverse(Node().Rotation()));
  return rotation * glm::translate(Mat4(1.0f), -EyePosition());
}

Mat4 SceneCamera::ProjectionMatrix() const {
  Mat4 projection = glm::perspective(VerticalFieldOfView() * kDegToRad, Aspect(), nearClip, farClip);
  // Looking down +z instead of -z.
  projection = projection * glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f));
  return projection;
}

}  // namespace larkspin
