/*
 * Puts the painter's quads on screen through one program, one texture and one pair of buffers.
 * Create builds the GL objects through HudGl::Make; after that each frame calls Prepare, which
 * fills the batch on the CPU, and then Draw, which uploads the batch and issues the call. Both
 * must get the same drawable size, because the vertices are in drawable pixels and the vertex
 * shader divides them by the size Draw passes. WarmDraw goes through the same Make and the same
 * blend state with objects of its own.
 */
#include "app/desktop/hud/hud_renderer.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include <epoxy/gl.h>
#include <fmt/format.h>

#include "app/desktop/render/shader_sources.h"

namespace larkspin {

namespace {

// Only what GLSL ES 3.00 also accepts, so that the same bodies serve a GLES context; the
// version line comes first, from kShaderVersion.
constexpr const char* kVertexShader = R"(
uniform vec2 uScreenSize;
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
out vec2 vUv;
// A quad has one colour at all its corners, so nothing is blended across it: flat, the software
// renderer works it out once per triangle instead of per pixel.
flat out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = vec4(aColor.rgb * aColor.a, aColor.a);
  gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The vertex colour arrives already multiplied by its alpha, so the product fits the ONE source
// factor of SetHudState as long as the atlas texels are premultiplied too.
constexpr const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D uAtlas;
in vec2 vUv;
flat in vec4 vColor;
out vec4 fragColor;
void main() {
  fragColor = texture(uAtlas, vUv) * vColor;
}
)";

// Shared by Draw and WarmDraw, so the warm-up runs in the state the real draw uses. All quads lie
// at depth 0 and overlap purely by their order in the batch, hence no depth test; a scissor
// rectangle left on by earlier drawing would cut the HUD.
void SetHudState() {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// GL reports length 0 when there is no log; the string still gets one byte then.
std::string ShaderLog(GLuint shader) {
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
  glGetShaderInfoLog(shader, length, nullptr, log.data());
  return log;
}

std::string ProgramLog(GLuint program) {
  GLint length = 0;
  glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
  std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
  glGetProgramInfoLog(program, length, nullptr, log.data());
  return log;
}

// Answers 0 and fills `error` on failure; on success `error` stays untouched and the caller owns
// the shader. The two strings are joined in order, which keeps the version line first as GLSL
// demands.
GLuint Compile(GLenum stage, const char* source, std::string& error) {
  const GLuint shader = glCreateShader(stage);
  const char* parts[] = {kShaderVersion, source};
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    error = fmt::format("HUD {} shader: compile failed: {}", stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
                        ShaderLog(shader));
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

std::variant<std::unique_ptr<HudRenderer>, std::string> HudRenderer::Create(HudAtlas atlas) {
  std::unique_ptr<HudRenderer> renderer(new HudRenderer(std::move(atlas)));
  // On failure the renderer is destroyed on return, and its destructor frees whatever Make had
  // created by then.
  if (std::string error = renderer->gl_.Make(&renderer->atlas_); !error.empty()) return error;
  return renderer;
}

// The painter keeps a reference to atlas_, so atlas_ must stay declared before painter_, and the
// renderer must not be copied or moved.
HudRenderer::HudRenderer(HudAtlas atlas) : atlas_(std::move(atlas)), painter_(atlas_) {}

// Needs the context in which Create ran to be current.
HudRenderer::~HudRenderer() { gl_.Delete(); }

void HudRenderer::WarmDraw() {
  HudGl gl;
  if (gl.Make(nullptr).empty()) {
    SetHudState();
    glUseProgram(gl.program);
    glUniform2f(gl.screenSizeUniform, 1.0f, 1.0f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, gl.texture);
    glBindVertexArray(gl.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gl.vertexBuffer);
    // Three corners on one point: a triangle without area.
    const HudVertex corners[3]{};
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(corners)), corners, GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, 3);
  }
  // Runs after a failed Make too, since a program that did not link still has to be deleted.
  gl.Delete();
}

// Answers an empty string on success. After a failed link `program` stays set, so the caller must
// call Delete on either outcome.
std::string HudGl::Make(const HudAtlas* atlas) {
  std::string error;
  const GLuint vertex = Compile(GL_VERTEX_SHADER, kVertexShader, error);
  if (!vertex) return error;
  const GLuint fragment = Compile(GL_FRAGMENT_SHADER, kFragmentShader, error);
  if (!fragment) {
    glDeleteShader(vertex);
    return error;
  }
  program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // An attached shader is only marked for deletion here; GL frees it together with the program.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint linked = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (!linked) return fmt::format("HUD shader program: link failed: {}", ProgramLog(program));
  screenSizeUniform = glGetUniformLocation(program, "uScreenSize");
  glUseProgram(program);
  // Sampler unit 0 matches the GL_TEXTURE0 that the draws activate.
  glUniform1i(glGetUniformLocation(program, "uAtlas"), 0);
  glUseProgram(0);

  glGenVertexArrays(1, &vertexArray);
  glGenBuffers(1, &vertexBuffer);
  glGenBuffers(1, &indexBuffer);
  glBindVertexArray(vertexArray);
  // The vertex array records this binding, so Draw gets the index buffer just by binding the
  // array. The GL_ARRAY_BUFFER binding is not recorded, which is why Draw binds the vertex buffer
  // itself.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  constexpr auto stride = static_cast<GLsizei>(sizeof(HudVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(HudVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(HudVertex, u)));
  glEnableVertexAttribArray(2);
  // Normalised: a byte of 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(offsetof(HudVertex, rgba)));
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);

  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // Counts the reduced levels only; the full image is level 0, so the loop runs up to and
  // including `levels`, and level 3 takes MipLevels()[2].
  const int levels = atlas ? static_cast<int>(atlas->MipLevels().size()) : HudAtlas::kMipLevels;
  for (int level = 0; level <= levels; ++level) {
    const AtlasImage* image = !atlas       ? nullptr
                              : level == 0 ? &atlas->Image()
                                           : &atlas->MipLevels()[static_cast<std::size_t>(level - 1)];
    const int side = std::max(1, HudAtlas::kSize >> level);
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, image ? image->width : side, image ? image->height : side, 0,
                 GL_RGBA, GL_UNSIGNED_BYTE, image ? image->rgba.data() : nullptr);
  }
  // Without this limit GL expects a chain down to 1x1, and a shorter one leaves the texture
  // incomplete under a mipmap filter.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels);
  // The nearest level, filtered: as sharp as blending two levels at this scale, and half the
  // texture reads for a software renderer.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  return {};
}

// GL ignores names that are 0, so this also suits a Make that stopped early. The fields keep their
// old values: call it once per Make.
void HudGl::Delete() {
  glDeleteTextures(1, &texture);
  glDeleteBuffers(1, &indexBuffer);
  glDeleteBuffers(1, &vertexBuffer);
  glDeleteVertexArrays(1, &vertexArray);
  glDeleteProgram(program);
}

void HudRenderer::Prepare(Scene& scene, int drawableWidth, int drawableHeight) {
  painter_.Paint(scene, {static_cast<float>(drawableWidth), static_cast<float>(drawableHeight)}, batch_);
}

int HudRenderer::Draw(int drawableWidth, int drawableHeight) {
  const Vec2 drawable{static_cast<float>(drawableWidth), static_cast<float>(drawableHeight)};
  glViewport(0, 0, drawableWidth, drawableHeight);
  SetHudState();
  const std::vector<HudVertex>& vertices = batch_.Vertices();
  // The viewport and blend state are already set by now, so an empty frame leaves the same state
  // behind as a drawn one.
  if (vertices.empty()) return 0;

  glUseProgram(gl_.program);
  glUniform2f(gl_.screenSizeUniform, drawable.x, drawable.y);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, gl_.texture);
  glBindVertexArray(gl_.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, gl_.vertexBuffer);
  // Growth at least doubles: with room for 400 vertices, a frame of 500 makes room for 800. The
  // first frame with quads starts from 0 and gets exactly what it needs.
  if (vertices.size() > bufferVertices_) {
    bufferVertices_ = std::max(vertices.size(), bufferVertices_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferVertices_ * sizeof(HudVertex)), nullptr, GL_STREAM_DRAW);
    const std::size_t quads = bufferVertices_ / HudBatch::kQuadCorners;
    indices_.clear();
    // Each quad repeats the same corner pattern, shifted by the corners before it. This relies on
    // the batch storing every quad's corners together; the indices then hold for any frame and are
    // rebuilt only on growth.
    for (std::size_t quad = 0; quad < quads; ++quad)
      for (const std::uint32_t corner : HudBatch::kQuadTriangles)
        indices_.push_back(static_cast<std::uint32_t>(quad * HudBatch::kQuadCorners) + corner);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint32_t)),
                 indices_.data(), GL_STATIC_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices.size() * sizeof(HudVertex)), vertices.data());
  // Counts this frame's quads, not the buffer's capacity, so leftover vertices of a fuller frame
  // are not drawn.
  const std::size_t quads = vertices.size() / HudBatch::kQuadCorners;
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * HudBatch::kQuadTriangles.size()), GL_UNSIGNED_INT,
                 nullptr);

  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glUseProgram(0);
  return 1;
}

}  // namespace larkspin
