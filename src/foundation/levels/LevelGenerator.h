#pragma once
#include <stdexcept>
#include <string_view>
#include <vector>

#include "foundation/levels/LevelDataBase.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Transform.h"
#include "utilities/PrefabsCreator.h"

namespace foundation {

// Builds one aspect of a level from its data; the level manager calls every generator in turn.
class LevelGeneratorBase : public platform::Behaviour {
 public:
  virtual void Generate(LevelDataBase* data) = 0;
  virtual void CleanUp() = 0;

  void SetRoot(platform::Transform* root) { _root = platform::Ref<platform::Transform>(root); }
  void Fields(platform::FieldVisitor& v) override { v.Field("_root", _root); }

 protected:
  // A copy of the template at `prefab` under `_root` (the scene root without one).
  platform::GameObject* SpawnLevelPrefab(std::string_view prefab) {
    return utilities::PrefabsCreator::CreatePrefab(prefab, _root.Get());
  }

  platform::Ref<platform::Transform> _root;
};

// A generator for level data of class T. It applies the level's extension data after building
// and clears the previous level's extensions.
template <class T>
class LevelGenerator : public LevelGeneratorBase {
 public:
  void Generate(LevelDataBase* dataBase) override {
    T* data = dynamic_cast<T*>(dataBase);
    if (!data) throw std::runtime_error("этот уровень имеет другой тип");
    OnGenerated(data);
    for (auto* extension : _datas)
      if (extension->ExtensionData) extension->ExtensionData->Clear();
    _datas.clear();
    for (auto& addition : data->AdditionsData) {
      _datas.push_back(&addition);
      if (addition.ExtensionData) addition.ExtensionData->Apply();
    }
  }
  void CleanUp() override { OnCleanUp(); }

 protected:
  virtual void OnGenerated(T* dataBase) = 0;
  virtual void OnCleanUp() = 0;

  // Points into the level data asset, which lives for the run.
  std::vector<LevelDataBase::AdditionData*> _datas;
};

}  // namespace foundation
