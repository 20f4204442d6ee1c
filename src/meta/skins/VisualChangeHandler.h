#pragma once
#include <functional>
#include <string>
#include <vector>

#include "meta/skins/UnlockableVisualData.h"
#include "platform/data/AssetRef.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Behaviour.h"
#include "utilities/Event.h"

namespace meta {

// Chooses one of several unlockable variants of T. The selected id is stored under
// "Selected_Visual_ID" (default: the first unlocked variant's ID); on its first frame the stored
// one is selected. Locked variants cannot be selected until unlocked.
template <class T>
class VisualChangeHandlerBase : public platform::Behaviour {
 public:
  static constexpr std::string_view kPrefsKey = "Selected_Visual_ID";

  std::vector<platform::AssetRef<T>> Visuals;
  utilities::Event<T*> SelectedChanged;

  T* Selected() const { return _selected; }
  const std::vector<T*>& AvailableVisuals() const { return _available; }

  // Selects the variant with callbacks when it is not locked; nothing otherwise.
  void SetSelected(T* visual) {
    if (visual && !visual->IsLocked()) SelectId(visual->ID, true);
  }
  // Stores the variant as unlocked, selects it with callbacks, then runs onComplete.
  void Unlock(T* visual, const std::function<void()>& onComplete = {}) {
    if (!visual) return;
    visual->SetLocked(false);
    SelectId(visual->ID, true);
    if (onComplete) onComplete();
  }

  void Start() override {
    std::string first;
    for (auto& visual : Visuals)
      if (visual && !visual->IsLocked()) {
        first = visual->ID;
        break;
      }
    SelectId(platform::Prefs::GetString(kPrefsKey, first), true);
  }

 protected:
  void SelectId(const std::string& id, bool withCallbacks) {
    if (Visuals.empty()) return;
    platform::Prefs::SetString(kPrefsKey, id);
    _selected = nullptr;
    for (auto& visual : Visuals)
      if (visual && visual->ID == id) {
        _selected = visual.get();
        break;
      }
    _available.clear();
    for (auto& visual : Visuals)
      if (visual && !visual->IsLocked()) _available.push_back(visual.get());
    if (withCallbacks) SelectedChanged.Invoke(_selected);
  }

 private:
  T* _selected = nullptr;
  std::vector<T*> _available;
};

// The handler over plain unlockable variants.
class VisualChangeHandler : public VisualChangeHandlerBase<UnlockableVisualData> {
  PT_REFLECT(meta, VisualChangeHandler)

 public:
  void Fields(platform::FieldVisitor& v) override { v.Field("Visuals", Visuals); }
};

}  // namespace meta
