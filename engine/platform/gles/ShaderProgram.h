#pragma once
#include <string>

namespace engine {

// A linked GLSL ES 3.00 program. Attribute locations are fixed in the sources with
// layout qualifiers; uniforms are looked up by name.
class ShaderProgram {
 public:
  // Compiles and links; on failure the program is invalid and error() holds the log.
  ShaderProgram(const char* vertexSource, const char* fragmentSource);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  bool valid() const { return program_ != 0; }
  const std::string& error() const { return error_; }
  unsigned id() const { return program_; }
  int uniform(const char* name) const;

 private:
  unsigned program_ = 0;
  std::string error_;
};

}  // namespace engine
