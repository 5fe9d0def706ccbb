/*
 * Compiles a vertex and a fragment shader, links them and hands the program to a GlProgram that
 * deletes it. Build stops at the first step that fails and returns its log as text, after deleting
 * the GL objects made so far. Building, using and destroying a program all need a current GL
 * context.
 */
#include "app/desktop/render/gl_program.h"

#include <fmt/format.h>

#include "app/desktop/render/shader_sources.h"

namespace larkspin {

namespace {

// The length GL reports counts the terminating null; at least one character is kept so that the
// buffer is never empty, and returning through c_str drops the terminator from the text.
std::string ShaderLog(GLuint shader) {
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
  glGetShaderInfoLog(shader, length, nullptr, log.data());
  return log.c_str();
}

std::string ProgramLog(GLuint program) {
  GLint length = 0;
  glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
  std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
  glGetProgramInfoLog(program, length, nullptr, log.data());
  return log.c_str();
}

// On success the caller owns the shader and must delete it.
std::variant<GLuint, std::string> Compile(GLenum stage, const char* source) {
  const GLuint shader = glCreateShader(stage);
  const char* parts[] = {kShaderVersion, source};
  // GL joins the two strings in order, so kShaderVersion comes ahead of each source; null lengths
  // mean both end in a null character.
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  std::string log = ShaderLog(shader);
  glDeleteShader(shader);
  return log;
}

}  // namespace

std::variant<std::unique_ptr<GlProgram>, std::string> GlProgram::Build(const char* name,
                                                                        const char* vertexSource,
                                                                        const char* fragmentSource) {
  auto vertex = Compile(GL_VERTEX_SHADER, vertexSource);
  if (auto* log = std::get_if<std::string>(&vertex)) {
    return fmt::format("{} vertex shader does not compile: {}", name, *log);
  }
  auto fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
  if (auto* log = std::get_if<std::string>(&fragment)) {
    // The vertex shader has already compiled and would otherwise leak.
    glDeleteShader(std::get<GLuint>(vertex));
    return fmt::format("{} fragment shader does not compile: {}", name, *log);
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, std::get<GLuint>(vertex));
  glAttachShader(program, std::get<GLuint>(fragment));
  glLinkProgram(program);
  // Attached shaders are only marked for deletion here; GL frees them along with the program.
  glDeleteShader(std::get<GLuint>(vertex));
  glDeleteShader(std::get<GLuint>(fragment));
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    std::string log = ProgramLog(program);
    glDeleteProgram(program);
    return fmt::format("{} program does not link: {}", name, log);
  }
  // The constructor is private, which std::make_unique could not call.
  return std::unique_ptr<GlProgram>(new GlProgram(program));
}

GlProgram::~GlProgram() { glDeleteProgram(program_); }

}  // namespace larkspin
