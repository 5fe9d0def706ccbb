#pragma once
// A linked GLSL program, deleted with its owner.

#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <variant>

namespace larkspin {

class GlProgram {
 public:
  // `name` goes into the errors, which carry the compiler's own log.
  static std::variant<std::unique_ptr<GlProgram>, std::string> Build(const char* name,
                                                                      const char* vertexSource,
                                                                      const char* fragmentSource);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  void Use() const { glUseProgram(program_); }
  // -1 for a uniform the program does not use, which GL then ignores.
  GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

 private:
  explicit GlProgram(GLuint program) : program_(program) {}
  GLuint program_;
};

}  // namespace larkspin
