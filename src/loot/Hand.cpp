/*
 * Keeps carried items in a list of linked slots and moves them towards their levels. Add and a
 * successful Get finish by sweeping out slots whose item is gone, so a destroyed item may keep its
 * slot until then, and the other methods have to tolerate it. Emptied slots go to a spare list
 * that Add draws from first.
 */
#include "loot/Hand.h"

#include <limits>

#include "loot/Loot.h"
#include "platform/data/TypeRegistry.h"
#include "platform/time/Time.h"

namespace loot {

platform::Transform* Hand::Base() const {
  platform::Transform* root = Root.Get();
  return root ? root : transform();
}

platform::Transform* Hand::TargetPoint() const {
  if (!Stack.empty()) {
    // A destroyed top item leads to the base, not to the item beneath it.
    if (Loot* top = Stack.back()->Item.Get()) return top->transform();
  }
  return Base();
}

bool Hand::Holds(const Loot* item) const {
  if (!item) return false;
  for (const auto& slot : Stack)
    if (slot->Item.Get() == item) return true;
  return false;
}

void Hand::Add(Loot* item) {
  std::unique_ptr<StackContainer> slot;
  if (_spareSlots.empty()) {
    slot = std::make_unique<StackContainer>();
  } else {
    slot = std::move(_spareSlots.back());
    _spareSlots.pop_back();
  }
  slot->Item = platform::Ref<Loot>(item);
  if (!Stack.empty()) {
    slot->Prev = Stack.back().get();
    Stack.back()->Next = slot.get();
  }
  Stack.push_back(std::move(slot));
  // Sweeping after the push also takes the new slot out again when `item` is null.
  ForgetDestroyed();
}

void Hand::Get(Loot* item) {
  for (std::size_t i = 0; i < Stack.size(); ++i) {
    // A null `item` would otherwise match the first slot whose item was destroyed.
    if (Stack[i]->Item.Get() == item && item) {
      Unlink(i);
      ForgetDestroyed();
      return;
    }
  }
}

void Hand::Unlink(std::size_t index) {
  StackContainer* slot = Stack[index].get();
  // The neighbours are joined before the slot is wiped, since wiping clears its links along with
  // the old velocity.
  if (slot->Prev) slot->Prev->Next = slot->Next;
  if (slot->Next) slot->Next->Prev = slot->Prev;
  *slot = StackContainer();
  _spareSlots.push_back(std::move(Stack[index]));
  Stack.erase(Stack.begin() + static_cast<std::ptrdiff_t>(index));
}

void Hand::ForgetDestroyed() {
  // Runs from the top down, because Unlink erases at i and shifts only the slots above it.
  for (std::size_t i = Stack.size(); i-- > 0;)
    if (!Stack[i]->Item) Unlink(i);
}

void Hand::MoveToPoint() {
  const platform::Vec3 base = Base()->position();
  const float dt = platform::Time::fixedDeltaTime();
  int level = 0;
  for (const auto& slot : Stack) {
    Loot* item = slot->Item.Get();
    if (!item) continue;
    // Counts live items only, so those above a destroyed one aim a level lower.
    ++level;
    const float i = static_cast<float>(level);
    // With the default offset the third item aims 4.5 above the base, and its smoothing time is
    // the curve's value at 3 times 0.03.
    const platform::Vec3 target = base + _offset * i;
    const float smoothTime = _curve.Evaluate(i) * _smoothing * i;
    platform::Transform* t = item->transform();
    t->SetPosition(platform::SmoothDamp(t->position(), target, slot->SmoothVelocity, smoothTime,
                                        std::numeric_limits<float>::infinity(), dt));
  }
}

void Hand::Fields(platform::FieldVisitor& v) {
  v.Field("Root", Root);
  v.Field("_offset", _offset);
  v.Field("_smoothing", _smoothing);
  v.Field("_curve", _curve);
}

}  // namespace loot
