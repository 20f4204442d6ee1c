/*
 * Turns a vertex and a fragment source into one linked GL program. Build first asks the cache, if
 * there is one, for a stored binary; otherwise it compiles both stages, links them and hands the
 * result to the cache. The object owns the program id, which is 0 again after a failed build.
 * Building, using and deleting a program need a current GL context.
 */
#include "platform/render/GlProgram.h"

#include <cstring>
#include <vector>

#include "platform/render/GlApi.h"
#include "platform/render/ProgramBinaryCache.h"

namespace platform {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram)
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // With no log the length is 0, and the single zeroed byte still gives a valid empty string.
  std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
  if (isProgram)
    glGetProgramInfoLog(object, length, nullptr, text.data());
  else
    glGetShaderInfoLog(object, length, nullptr, text.data());
  return std::string(text.data());
}

// The sources' own first line (#version) gives way to the current dialect's.
GLuint Compile(GLenum stage, const char* source, std::string& error) {
  GLuint shader = glCreateShader(stage);
  const char* body = source;
  // GLSL wants the version line ahead of the code, so it is passed as a separate first string.
  // Only a #version at the very first character is cut off.
  if (std::strncmp(body, "#version", 8) == 0) {
    const char* lineEnd = std::strchr(body, '\n');
    body = lineEnd ? lineEnd + 1 : body + std::strlen(body);
  }
  const char* parts[2] = {ShaderVersionLine(), body};
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    error = InfoLog(shader, false);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlProgram::~GlProgram() {
  if (_id) glDeleteProgram(_id);
}

bool GlProgram::Build(std::string_view name, const char* vertexSource, const char* fragmentSource, std::string& error,
                      ProgramBinaryCache* cache) {
  const std::uint64_t key = cache ? ProgramBinaryCache::Key(vertexSource, fragmentSource) : 0;
  if (cache) {
    _id = glCreateProgram();
    // A failed load costs only this program object; compiling starts again with a new one.
    if (cache->Load(name, key, _id)) return true;
    glDeleteProgram(_id);
    _id = 0;
  }
  std::string stageError;
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, stageError);
  if (!vs) {
    error = std::string(name) + " vertex shader: " + stageError;
    return false;
  }
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, stageError);
  if (!fs) {
    glDeleteShader(vs);
    error = std::string(name) + " fragment shader: " + stageError;
    return false;
  }
  _id = glCreateProgram();
  // The hint takes effect at the next link, so it has to come before glLinkProgram.
  if (cache) glProgramParameteri(_id, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
  glAttachShader(_id, vs);
  glAttachShader(_id, fs);
  glLinkProgram(_id);
  // Attached shaders are only flagged here; GL frees them together with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(_id, GL_LINK_STATUS, &ok);
  if (!ok) {
    error = std::string(name) + " link: " + InfoLog(_id, true);
    glDeleteProgram(_id);
    _id = 0;
    return false;
  }
  if (cache) cache->Store(name, key, _id);
  return true;
}

int GlProgram::Uniform(const char* name) const { return glGetUniformLocation(_id, name); }

void GlProgram::Use() const { glUseProgram(_id); }

}  // namespace platform
