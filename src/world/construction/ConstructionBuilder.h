#pragma once
#include "platform/scene/RefCodec.h"
#include "platform/scene/Transform.h"
#include "world/construction/Construction.h"
#include "world/houses/House.h"

namespace world {

// Fills and clears the elements of a building in building order.
class IBuilder {
 public:
  virtual ~IBuilder() = default;
  virtual void FillNextElementsInCount(int count) = 0;
  virtual void ClearElementsInCount(int count) = 0;
};

// The elements of a building (the direct children of holderTrans, in child order) and what
// shows once they are all filled: the attached house rising into place, or the full visual.
class ConstructionBuilder : public IBuilder {
 public:
  ConstructionBuilder() = default;
  explicit ConstructionBuilder(platform::Transform* holder);

  void Reset();
  void SetupConstructionElementsByHolder(platform::Transform* holder);
  bool IsSetuped() const { return isSetuped; }

  // Complete: the house opens (or the full visual shows) and the elements hide. Otherwise the
  // house is locked (or the full visual hidden) and each element shows whether it is filled.
  void UpdateVisual();
  // Fills up to count elements from the first unfilled one on; nothing at all when none is left.
  void FillNextElementsInCount(int count) override;
  void FillAllElements();
  void ClearAllElements();
  // Clears up to count elements from the last filled one back towards the first.
  void ClearElementsInCount(int count) override;
  void ShowFilledElements();
  void HideUnfilledElements();
  void ShowAllElements();
  void HideAllElements();
  void SetFullConstructionVisualTransform(platform::Transform* visualTrans);
  void SetFullConstructionHouse(House* house);
  // The house rises to the height of the elements' parent and is saved as built.
  void UnlockFullConstructionHouse();
  void LockFullConstructionHouse();
  void ShowFullConstructionVisual();
  void HideFullConstructionVisual();
  Construction& GetConstruction() { return _construction; }
  const Construction& GetConstruction() const { return _construction; }
  House* FullConstructionHouse() const { return fullConstructionHouse.Get(); }

  platform::Ref<platform::Transform> holderTrans;
  platform::Ref<platform::Transform> fullConstructionVisualTrans;
  platform::Ref<House> fullConstructionHouse;
  bool isSetuped = false;

 private:
  ConstructableBuildingElement* At(int index) const;

  Construction _construction;
};

}  // namespace world
