#pragma once
// Draws the HUD over the 3D frame with the GL context current: every live Canvas of the scene and
// the world labels (see HudPainter for what is drawn in which order), from one texture in one
// draw call, depth test off and premultiplied alpha blending. The vertex and index buffers keep
// their size across frames and grow only when a frame needs more, so a running game draws
// without allocating.

#include <cstddef>
#include <memory>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "app/desktop/hud/hud_atlas.h"
#include "app/desktop/hud/hud_batch.h"
#include "app/desktop/hud/hud_painter.h"

namespace larkspin {

class Scene;

// The HUD's program, its vertex array with its vertex and index buffers and the atlas's texture,
// in the current context.
struct HudGl {
  // The texture holds `atlas`, or without it is left blank in the atlas's shape. The error is
  // the shader's compile or link log.
  std::string Make(const HudAtlas* atlas);
  void Delete();

  unsigned int program = 0;
  unsigned int vertexArray = 0;
  unsigned int vertexBuffer = 0;
  unsigned int indexBuffer = 0;
  unsigned int texture = 0;
  int screenSizeUniform = -1;
};

class HudRenderer {
 public:
  // Needs a current GL 3.3 core context; `atlas` needs none and may be painted on another thread
  // while the context is made. The error is the shader's compile or link log.
  static std::variant<std::unique_ptr<HudRenderer>, std::string> Create(HudAtlas atlas);
  ~HudRenderer();
  HudRenderer(const HudRenderer&) = delete;
  HudRenderer& operator=(const HudRenderer&) = delete;

  // Lays out the scene's HUD for the drawable, without touching GL.
  void Prepare(Scene& scene, int drawableWidth, int drawableHeight);
  // Draws what Prepare laid out. Leaves the depth test and face culling off, blending on (ONE,
  // ONE_MINUS_SRC_ALPHA), and no program, vertex array or texture bound. Answers the draw calls
  // made: one, or none for a frame without HUD.
  int Draw(int drawableWidth, int drawableHeight);
  // One draw in the HUD's state with GL objects of its own and a blank texture of the atlas's
  // shape, for a shader warm-up: needs a current context of its own and draws nothing.
  static void WarmDraw();

 private:
  explicit HudRenderer(HudAtlas atlas);

  HudAtlas atlas_;
  HudPainter painter_;
  HudBatch batch_;
  HudGl gl_;
  std::size_t bufferVertices_ = 0;
  // Every quad's two triangles, for as many quads as the buffers hold.
  std::vector<std::uint32_t> indices_;
};

}  // namespace larkspin
