#pragma once
#include <string>
#include <string_view>

namespace platform {

// A linked GLSL program. Uniform locations are looked up by name once by the owner.
class ProgramBinaryCache;

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // Compiles and links; on failure returns false and puts the driver's log into `error`. With a
  // cache, links from its stored binary when it has a usable one, and stores what it compiled.
  bool Build(std::string_view name, const char* vertexSource, const char* fragmentSource, std::string& error,
             ProgramBinaryCache* cache = nullptr);
  unsigned id() const { return _id; }
  int Uniform(const char* name) const;
  void Use() const;

 private:
  unsigned _id = 0;
};

}  // namespace platform
