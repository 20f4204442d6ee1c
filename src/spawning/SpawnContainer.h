#pragma once
#include <string>
#include <vector>

#include "platform/data/FieldCodecs.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace spawning {

// What a spawner may copy (template paths, "Templates/Items/ParcelBox") and every copy it made,
// in creation order. Copies destroyed elsewhere stay listed, and counted, until Spawner::Clear()
// (an InfiniteSpawnContainer lets them go at the next copy).
class SpawnContainer : public platform::Behaviour {
 public:
  std::vector<std::string> Templates;
  std::vector<platform::Ref<platform::GameObject>> Instances;

  // Copies listed, and those let go from the list while destroyed (see InfiniteSpawnContainer).
  int Count() const { return static_cast<int>(Instances.size()) + _dropped; }
  virtual bool IsFull() const = 0;
  // Starts a new, empty list of copies with room for `capacity` entries.
  void Init(int capacity);
  // Lists a new copy (the spawner calls it for each one).
  virtual void Record(platform::GameObject* copy) { Instances.emplace_back(copy); }
  // Forgets every copy: the list is empty and Count() 0.
  void ClearInstances() {
    Instances.clear();
    _dropped = 0;
  }

  void Fields(platform::FieldVisitor& v) override { v.Field("Templates", Templates); }

 protected:
  int _dropped = 0;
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

// Never full. Copies destroyed elsewhere leave the list when the next copy is recorded (Count()
// still counts them until Spawner::Clear()): in a long game the list holds the live copies, and
// no handle keeps every copy ever made.
class InfiniteSpawnContainer : public SpawnContainer {
  PT_REFLECT(spawning, InfiniteSpawnContainer)

 public:
  bool IsFull() const override { return false; }
  void Record(platform::GameObject* copy) override;
};

}  // namespace spawning
