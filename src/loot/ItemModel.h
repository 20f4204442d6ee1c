#pragma once
#include <string>

#include "loot/IDroppable.h"
#include "loot/ITakeable.h"
#include "loot/ItemData.h"
#include "loot/RecordCodec.h"
#include "utilities/Event.h"

namespace loot {

// An item's identity, value and look, and whether it is collected. Items hold their own copy of
// the catalogue's model.
class ItemModel : public ITakeable, public IDroppable {
 public:
  std::string Id;
  int Cost = 0;
  ItemData Data;
  bool IsCollected = false;

  utilities::Event<> Collected;
  utilities::Event<> Dropped;

  bool CanTook() const override { return !IsCollected; }
  bool CanDrop() const override { return IsCollected; }
  void Take(std::function<void(ITakeable*)> callback) override;
  void Drop(std::function<void(IDroppable*)> callback) override;
  // A copy with the same id, cost, data and collected flag.
  ItemModel Clone() const { return *this; }

  void Fields(platform::FieldVisitor& v) {
    v.Field("Id", Id);
    v.Field("Cost", Cost);
    v.Field("Data", Data);
  }
};

}  // namespace loot

template <>
struct platform::FieldCodec<loot::ItemModel> : loot::RecordCodec<loot::ItemModel> {};
