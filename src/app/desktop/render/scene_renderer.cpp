#include "app/desktop/render/scene_renderer.h"

#include <glm/gtc/type_ptr.hpp>

#include "app/desktop/render/mesh_builder.h"
#include "app/desktop/render/shader_sources.h"
#include "app/desktop/render/view_camera.h"
#include "platform/core/scene.h"
#include "platform/ui/scene_camera.h"

namespace larkspin {

namespace {

// Outside the shop's walls, and the whole of the loading screen: the warm brown of the yard
// around the shop, so that a view past the walls shows ground, not a void.
constexpr Color kBackdrop{0.36f, 0.28f, 0.23f, 1.0f};
// High, from the front left, so that faces towards the camera are lit.
const Vec3 kToSun = glm::normalize(Vec3(-0.45f, 1.0f, -0.55f));
// The shadows lie just above the floor's top face.
constexpr float kShadowLift = 0.03f;

MeshData ShadowQuad() {
  MeshBuilder builder;
  builder.AddFlatPolygon({{-1.0f, kShadowLift, -1.0f}, {-1.0f, kShadowLift, 1.0f},
                          {1.0f, kShadowLift, 1.0f}, {1.0f, kShadowLift, -1.0f}});
  return builder.Take();
}

void SetSolidState() {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Meshes wind outward by the right-hand rule; the camera's mirrored z makes that clockwise on
  // screen.
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
}

// Shadows and see-through things blend over the solid picture without hiding one another.
void SetBlendedState() {
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
}

// One draw of a program of its own in the state a frame draws it with. Its one instance has a
// model of zeros, and the program's view-projection starts as zeros too: every corner lands on
// the origin with w 0, so nothing is drawn.
void WarmDraw(const char* name, const char* vertexSource, const char* fragmentSource, bool blended) {
  auto program = GlProgram::Build(name, vertexSource, fragmentSource);
  if (!std::holds_alternative<std::unique_ptr<GlProgram>>(program)) return;
  GpuMesh quad(ShadowQuad());
  SetSolidState();
  if (blended) SetBlendedState();
  std::get<0>(program)->Use();
  const InstanceData nothing{Mat4(0.0f), Color(0.0f)};
  quad.Draw({&nothing, 1});
}

}  // namespace

std::vector<std::function<void()>> SceneRenderer::WarmDraws() {
  return {[] { WarmDraw("lit", kLitVertexShader, kLitFragmentShader, false); },
          [] { WarmDraw("lit", kLitVertexShader, kLitFragmentShader, true); },
          [] { WarmDraw("shadow", kShadowVertexShader, kShadowFragmentShader, true); }};
}

std::variant<std::unique_ptr<SceneRenderer>, std::string> SceneRenderer::Create() {
  auto lit = GlProgram::Build("lit", kLitVertexShader, kLitFragmentShader);
  if (auto* error = std::get_if<std::string>(&lit)) return std::move(*error);
  auto shadow = GlProgram::Build("shadow", kShadowVertexShader, kShadowFragmentShader);
  if (auto* error = std::get_if<std::string>(&shadow)) return std::move(*error);
  return std::unique_ptr<SceneRenderer>(new SceneRenderer(
      std::move(std::get<0>(lit)), std::move(std::get<0>(shadow))));
}

SceneRenderer::SceneRenderer(std::unique_ptr<GlProgram> lit, std::unique_ptr<GlProgram> shadow)
    : lit_(std::move(lit)), shadow_(std::move(shadow)) {
  for (std::size_t kind = 0; kind < kMeshKindCount; ++kind) {
    meshes_[kind] = std::make_unique<GpuMesh>(BuildMesh(static_cast<MeshKind>(kind)));
  }
  shadowQuad_ = std::make_unique<GpuMesh>(ShadowQuad());
}

void SceneRenderer::Prepare(Scene& scene) {
  batches_.Clear();
  SceneCamera* camera = FindViewCamera(scene);
  viewed_ = camera != nullptr;
  if (!camera) return;
  viewProjection_ = camera->ProjectionMatrix() * camera->ViewMatrix();
  eye_ = camera->EyePosition();
  collector_.Collect(scene, batches_, ViewFrustum(viewProjection_));
}

RenderStats SceneRenderer::Draw(int drawableWidth, int drawableHeight) {
  glViewport(0, 0, drawableWidth, drawableHeight);
  glClearColor(kBackdrop.x, kBackdrop.y, kBackdrop.z, kBackdrop.w);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!viewed_) return {};

  const Mat4& viewProjection = viewProjection_;
  RenderStats stats{0, batches_.InstanceCount()};

  SetSolidState();
  lit_->Use();
  glUniformMatrix4fv(lit_->Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform3fv(lit_->Uniform("uToLight"), 1, glm::value_ptr(kToSun));
  glUniform3fv(lit_->Uniform("uCameraPosition"), 1, glm::value_ptr(eye_));
  for (const RenderPass pass : {RenderPass::Solid, RenderPass::Backdrop}) {
    for (std::size_t kind = 0; kind < kMeshKindCount; ++kind) {
      stats.drawCalls += meshes_[kind]->Draw(batches_.Of(static_cast<MeshKind>(kind), pass));
    }
  }

  SetBlendedState();
  shadow_->Use();
  glUniformMatrix4fv(shadow_->Uniform("uViewProjection"), 1, GL_FALSE,
                     glm::value_ptr(viewProjection));
  stats.drawCalls += shadowQuad_->Draw(batches_.Shadows());

  lit_->Use();
  for (std::size_t kind = 0; kind < kMeshKindCount; ++kind) {
    stats.drawCalls +=
        meshes_[kind]->Draw(batches_.Of(static_cast<MeshKind>(kind), RenderPass::SeeThrough));
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  return stats;
}

}  // namespace larkspin
