/*
 * Saves linked GL programs to disk and links them again from there. Key mixes the driver strings,
 * the dialect line and both sources into one hash; the same key goes to Load and Store, and Load
 * accepts a file only if its key matches. Load checks the header first, then the length and
 * checksum, and only then lets the driver link the binary. Store writes the same layout. When
 * either gives up, the caller can carry on with compiled shaders.
 */
#include "platform/render/ProgramBinaryCache.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/log/Log.h"
#include "platform/render/GlApi.h"

namespace platform {
namespace {

constexpr char kMagic[8] = {'P', 'T', 'G', 'L', 'P', 'R', 'G', '1'};
// 64 * 2^20 = 67108864 bytes. Load tests this bound before it allocates, so a damaged length
// cannot ask for gigabytes.
constexpr std::size_t kMaxBinary = 64u << 20;

// The header of a file, then the binary.
struct Header {
  // The struct is written and read as raw memory, so field order and sizes are the file format. A
  // changed layout needs a different kMagic, so that older files are turned away.
  char magic[8];
  std::uint64_t key;
  std::uint32_t format;
  std::uint32_t length;
  std::uint64_t checksum;
};

// Passing an earlier result as hash continues it, which is how HashText chains several texts into
// one key.
std::uint64_t Fnv1a(const void* data, std::size_t size, std::uint64_t hash = 14695981039346656037ull) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
  return hash;
}

std::uint64_t HashText(const char* text, std::uint64_t hash) {
  // glGetString can return null, which counts as an empty text here.
  const std::size_t size = text ? std::strlen(text) : 0;
  hash = Fnv1a(text ? text : "", size, hash);
  return Fnv1a("\0", 1, hash);  // keeps "ab"+"c" apart from "a"+"bc"
}

const char* GlText(GLenum name) { return reinterpret_cast<const char*>(glGetString(name)); }

}  // namespace

bool ProgramBinaryCache::Supported() {
  if (CurrentGlDialect() != GlDialect::Desktop330) return false;
  GLint formats = 0;
  // formats keeps its 0 if the context does not know this query, and that counts as unsupported.
  glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
  return formats > 0;
}

std::uint64_t ProgramBinaryCache::Key(const char* vertexSource, const char* fragmentSource) {
  std::uint64_t hash = 14695981039346656037ull;
  for (GLenum name : {GL_VENDOR, GL_RENDERER, GL_VERSION, GL_SHADING_LANGUAGE_VERSION})
    hash = HashText(GlText(name), hash);
  hash = HashText(ShaderVersionLine(), hash);
  hash = HashText(vertexSource, hash);
  return HashText(fragmentSource, hash);
}

std::filesystem::path ProgramBinaryCache::FileOf(std::string_view name) const {
  return _folder / (std::string(name) + ".glprog");
}

bool ProgramBinaryCache::Load(std::string_view name, std::uint64_t key, unsigned program) {
  const std::filesystem::path file = FileOf(name);
  std::ifstream in(file, std::ios::binary);
  // A missing file is normal on a first start, so it is neither logged nor counted as rejected.
  if (!in) return false;
  // A file of an older game or driver is expected after an update; anything else is damage.
  auto reject = [&](const char* why, LogLevel level = LogLevel::Warning) {
    ++_stats.rejected;
    Log::Write(level, "Shader cache: " + file.string() + " " + why + "; compiling the shaders instead");
    return false;
  };
  Header header{};
  if (!in.read(reinterpret_cast<char*>(&header), sizeof header)) return reject("is too short");
  if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0) return reject("is not a program binary of this game");
  if (header.key != key) return reject("was made by another driver or from other shaders", LogLevel::Info);
  if (header.length == 0 || header.length > kMaxBinary) return reject("has an impossible length");
  std::vector<char> binary(header.length);
  // The read must end exactly at the end of the file, so extra bytes are rejected as well as
  // missing ones.
  if (!in.read(binary.data(), static_cast<std::streamsize>(binary.size())) || in.peek() != EOF)
    return reject("does not have the length it declares");
  if (Fnv1a(binary.data(), binary.size()) != header.checksum) return reject("is damaged (checksum)");
  glProgramBinary(program, header.format, binary.data(), static_cast<GLsizei>(binary.size()));
  GLint linked = 0;
  // The driver may refuse even an intact binary, and GL reports that through the link status.
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (!linked) return reject("was refused by the driver");
  ++_stats.loaded;
  return true;
}

void ProgramBinaryCache::Store(std::string_view name, std::uint64_t key, unsigned program) {
  GLint length = 0;
  glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
  if (length <= 0) return;
  std::vector<char> binary(static_cast<std::size_t>(length));
  GLenum format = 0;
  GLsizei written = 0;
  glGetProgramBinary(program, length, &written, &format, binary.data());
  if (written <= 0) return;
  // The driver may write less than it announced; length and checksum cover only the written bytes.
  binary.resize(static_cast<std::size_t>(written));
  Header header{};
  std::memcpy(header.magic, kMagic, sizeof kMagic);
  header.key = key;
  header.format = format;
  header.length = static_cast<std::uint32_t>(binary.size());
  header.checksum = Fnv1a(binary.data(), binary.size());

  // Written aside and renamed over the old file, so a killed run leaves the old file or the new one.
  const std::filesystem::path file = FileOf(name);
  std::filesystem::path temporary = file;
  temporary += ".tmp";
  std::error_code ec;
  std::filesystem::create_directories(_folder, ec);
  {
    // The enclosing block closes the stream before the rename, as some systems refuse to rename an
    // open file.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(binary.data(), static_cast<std::streamsize>(binary.size()));
    // The stream keeps its error state, so this also catches a failed open or an earlier failed
    // write.
    if (!out.flush()) {
      Log::Info("Shader cache: cannot write " + temporary.string());
      std::filesystem::remove(temporary, ec);
      return;
    }
  }
  std::filesystem::rename(temporary, file, ec);
  if (ec) {
    Log::Info("Shader cache: cannot write " + file.string() + ": " + ec.message());
    std::filesystem::remove(temporary, ec);
    return;
  }
  ++_stats.stored;
}

}  // namespace platform
