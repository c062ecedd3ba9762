/*
 * Compiles a vertex and a fragment shader, links them and keeps the program only if every step
 * succeeded. Compile and the constructor put the GL log in error_ on failure and delete what they
 * had created, leaving program_ at 0. A GL context must be current for construction, lookup and
 * destruction.
 */
#include "engine/platform/gles/ShaderProgram.h"

#include <vector>

#include "engine/platform/gles/Gl.h"

namespace engine {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // GL's length includes the terminating zero and is 0 for no log; at least one zeroed char keeps
  // data() a valid, empty C string.
  std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
  isProgram ? glGetProgramInfoLog(object, length, nullptr, log.data())
            : glGetShaderInfoLog(object, length, nullptr, log.data());
  return log.data();
}

GLuint Compile(GLenum kind, const char* source, std::string& error) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    error = (kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + InfoLog(shader, false);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(const char* vertexSource, const char* fragmentSource) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error_);
  // The fragment shader is not tried after a vertex failure, so error_ keeps the vertex log.
  const GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragmentSource, error_) : 0;
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    return;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // GL only marks an attached shader for deletion and frees it along with the program, so these
  // calls hold for both link outcomes.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    error_ = "link: " + InfoLog(program, true);
    glDeleteProgram(program);
    return;
  }
  // Set only after a successful link, which is what lets valid() test for a non-zero id.
  program_ = program;
}

ShaderProgram::~ShaderProgram() {
  if (program_) glDeleteProgram(program_);
}

// GL returns -1 for a name that is not an active uniform, and glUniform calls ignore location -1.
int ShaderProgram::uniform(const char* name) const { return glGetUniformLocation(program_, name); }

}  // namespace engine
