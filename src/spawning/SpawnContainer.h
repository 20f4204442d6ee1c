#pragma once
#include <string>
#include <vector>

#include "platform/data/FieldCodecs.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace spawning {

// What a spawner may copy (template paths, "Templates/Items/ParcelBox") and every copy it made,
// in creation order. Copies destroyed elsewhere stay listed, and counted, until Spawner::Clear().
class SpawnContainer : public platform::Behaviour {
 public:
  std::vector<std::string> Templates;
  std::vector<platform::Ref<platform::GameObject>> Instances;

  int Count() const { return static_cast<int>(Instances.size()); }
  virtual bool IsFull() const = 0;
  // Starts a new, empty list of copies with room for `capacity` entries.
  void Init(int capacity);

  void Fields(platform::FieldVisitor& v) override { v.Field("Templates", Templates); }
};

// Full at Capacity copies.
class LimitedSpawnContainer : public SpawnContainer {
  PT_REFLECT(spawning, LimitedSpawnContainer)

 public:
  int Capacity = 0;

  bool IsFull() const override { return Count() >= Capacity; }
  void Fields(platform::FieldVisitor& v) override {
    SpawnContainer::Fields(v);
    v.Field("Capacity", Capacity);
  }
};

// Never full.
class InfiniteSpawnContainer : public SpawnContainer {
  PT_REFLECT(spawning, InfiniteSpawnContainer)

 public:
  bool IsFull() const override { return false; }
};

}  // namespace spawning
