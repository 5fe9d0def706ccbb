#pragma once
// Draws a scene's 3D view into the current framebuffer: everything the scene collector gathers,
// lit by one sun with sky and ground light, with soft blob shadows on the floor. Each mesh kind
// is one instanced draw per pass, so the number of draw calls does not grow with the items in
// the shop. Needs a current OpenGL 3.3 core context for its whole life.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "app/desktop/render/gl_program.h"
#include "app/desktop/render/gpu_mesh.h"
#include "app/desktop/render/instance_batches.h"
#include "app/desktop/render/scene_collector.h"

namespace larkspin {

class Scene;

struct RenderStats {
  int drawCalls = 0;
  std::size_t instances = 0;
};

class SceneRenderer {
 public:
  static std::variant<std::unique_ptr<SceneRenderer>, std::string> Create();
  // One draw for each program and state of a frame, for a shader warm-up: each needs a current
  // context of its own and draws nothing.
  static std::vector<std::function<void()>> WarmDraws();

  // Gathers what the scene shows through its view camera, without touching GL: the frame's
  // work that can go on while the renderer still draws the one before.
  void Prepare(Scene& scene);
  // Clears the drawable and draws what Prepare gathered, or only the backdrop when the scene
  // had no camera (the loading screen). Leaves depth testing on and blending off.
  RenderStats Draw(int drawableWidth, int drawableHeight);

 private:
  SceneRenderer(std::unique_ptr<GlProgram> lit, std::unique_ptr<GlProgram> shadow);

  std::unique_ptr<GlProgram> lit_;
  std::unique_ptr<GlProgram> shadow_;
  std::array<std::unique_ptr<GpuMesh>, kMeshKindCount> meshes_;
  std::unique_ptr<GpuMesh> shadowQuad_;
  SceneCollector collector_;
  InstanceBatches batches_;
  // The prepared frame's view; none without a camera.
  bool viewed_ = false;
  Mat4 viewProjection_{1.0f};
  Vec3 eye_{0.0f};
};

}  // namespace larkspin
