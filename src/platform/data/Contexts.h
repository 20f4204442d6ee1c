#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/ScratchVector.h"
#include "platform/data/JsonFwd.h"
#include "platform/data/LoadError.h"

namespace platform {

class GameObject;
class Object;

// State of one load: where we are (file, object path, field path) for error messages, and the
// references and bindings that can only be resolved once the whole tree exists.
class LoadContext {
 public:
  explicit LoadContext(std::string file) : _file(std::move(file)) {}

  const std::string& file() const { return _file; }
  void SetObjectPath(std::string path) { _objectPath = std::move(path); }
  const std::string& objectPath() const { return _objectPath; }

  void PushField(std::string_view name);
  void PushIndex(std::size_t index);
  void PopField();
  std::string Where() const;
  [[noreturn]] void Fail(std::string_view what) const;

  // A fix-up that runs once every object of the file exists. `resolve` gets the object the
  // path names (or null) and returns an error text, empty on success.
  using Resolver = std::function<std::string(GameObject* target)>;
  void DeferReference(std::string path, Resolver resolve);
  // Resolves every deferred reference with `find` (path → object); throws on the first failure.
  void ResolveReferences(const std::function<GameObject*(std::string_view)>& find);

 private:
  struct Pending {
    std::string path;
    std::string where;
    Resolver resolve;
  };
  std::string _file;
  std::string _objectPath;
  std::vector<std::string> _fields;
  std::vector<Pending> _pending;
};

// State of a dump: paths of objects for reference fields.
class DumpContext {
 public:
  std::string PathOf(const Object* target) const;
};

// State of one Instantiate: which original object became which copy. The pairs live in a reused
// list, sorted once at the first lookup after they were added.
class CopyContext {
 public:
  // A later Map of the same original wins.
  void Map(const Object* original, Object* copy) {
    _pairs->push_back({original, copy});
    _sorted = false;
  }
  // The copy of `original` when it is inside the copied tree, else null.
  Object* Find(const Object* original) const;

  // Copying onto a tree that already holds values (a pooled copy reset to its template): typed
  // values of the template's type are refilled in place instead of made anew.
  bool intoExisting = false;

 private:
  using Pair = std::pair<const Object*, Object*>;
  mutable ScratchVector<Pair> _pairs;
  mutable bool _sorted = true;
};

}  // namespace platform
