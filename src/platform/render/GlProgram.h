#pragma once
#include <string>
#include <string_view>

namespace platform {

// A linked GLSL program. Uniform locations are looked up by name once by the owner.
class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // Compiles and links; on failure returns false and puts the driver's log into `error`.
  bool Build(std::string_view name, const char* vertexSource, const char* fragmentSource, std::string& error);
  unsigned id() const { return _id; }
  int Uniform(const char* name) const;
  void Use() const;

 private:
  unsigned _id = 0;
};

}  // namespace platform
