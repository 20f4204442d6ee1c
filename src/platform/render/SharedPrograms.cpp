#include "platform/render/SharedPrograms.h"

#include <SDL.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <map>
#include <memory>
#include <optional>

#include "platform/render/GlApi.h"
#include "platform/render/GlProgram.h"

namespace platform {
namespace {

struct Library {
  void* context = nullptr;  // the context the programs belong to
  std::map<std::string, std::unique_ptr<GlProgram>, std::less<>> programs;
  std::filesystem::path folder;
  std::optional<ProgramBinaryCache> cache;
  bool cacheChecked = false;
  int compiled = 0;
  ProgramBinaryCache::Stats earlierCaches;  // of caches replaced since the start
};

Library& L() {
  static Library library;
  return library;
}

ProgramBinaryCache* CacheOf(Library& l) {
  if (!l.cacheChecked) {
    l.cacheChecked = true;
    if (!l.folder.empty() && ProgramBinaryCache::Supported()) l.cache.emplace(l.folder);
  }
  return l.cache ? &*l.cache : nullptr;
}

// Drops the cache (its counts stay in the run's totals); the next program checks again.
void RetireCache(Library& l) {
  if (l.cache) {
    const ProgramBinaryCache::Stats s = l.cache->stats();
    l.earlierCaches.loaded += s.loaded;
    l.earlierCaches.rejected += s.rejected;
    l.earlierCaches.stored += s.stored;
  }
  l.cache.reset();
  l.cacheChecked = false;
}

}  // namespace

const GlProgram* SharedPrograms::Get(std::string_view name, const char* vertexSource, const char* fragmentSource,
                                     std::string& error) {
  Library& l = L();
  void* context = SDL_GL_GetCurrentContext();
  if (context != l.context) {
    // Programs of another context mean nothing in this one (and it cannot delete them).
    for (auto& [n, program] : l.programs) program.release();
    l.programs.clear();
    l.context = context;
    RetireCache(l);
  }
  if (auto it = l.programs.find(name); it != l.programs.end()) return it->second.get();
  ProgramBinaryCache* cache = CacheOf(l);
  const int loadedBefore = cache ? cache->stats().loaded : 0;
  auto program = std::make_unique<GlProgram>();
  if (!program->Build(name, vertexSource, fragmentSource, error, cache)) return nullptr;
  if (!cache || cache->stats().loaded == loadedBefore) ++l.compiled;
  return l.programs.emplace(std::string(name), std::move(program)).first->second.get();
}

void SharedPrograms::SetCacheFolder(std::filesystem::path folder) {
  Library& l = L();
  RetireCache(l);
  l.folder = std::move(folder);
}

void SharedPrograms::Release() {
  Library& l = L();
  if (SDL_GL_GetCurrentContext() != l.context)
    for (auto& [n, program] : l.programs) program.release();  // not this context's to delete
  l.programs.clear();
  l.context = nullptr;
  RetireCache(l);
}

int SharedPrograms::compiled() { return L().compiled; }

ProgramBinaryCache::Stats SharedPrograms::cacheStats() {
  const Library& l = L();
  ProgramBinaryCache::Stats s = l.earlierCaches;
  if (l.cache) {
    s.loaded += l.cache->stats().loaded;
    s.rejected += l.cache->stats().rejected;
    s.stored += l.cache->stats().stored;
  }
  return s;
}

void SharedPrograms::ReleaseCompiler() {
  if (!SDL_GL_GetCurrentContext()) return;
#ifndef __EMSCRIPTEN__
  // Desktop GL has the call from 4.1 or with ARB_ES2_compatibility (GLES and WebGL always).
  if (epoxy_gl_version() < 41 && !epoxy_has_gl_extension("GL_ARB_ES2_compatibility")) return;
#endif
  glReleaseShaderCompiler();
#ifdef __GLIBC__
  malloc_trim(0);  // the freed library's pages back to the system at once
#endif
}

}  // namespace platform
