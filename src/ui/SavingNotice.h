#pragma once
#include "platform/data/FieldCodecs.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace ui {

// Shows `notice` while the saved progress cannot be written (a read-only data folder, a file
// that keeps refusing saves), so the player knows this run will not be kept. Looks once a second.
class SavingNotice : public platform::Behaviour {
  PT_REFLECT(ui, SavingNotice)

 public:
  platform::Ref<platform::GameObject> notice;

  void Start() override;
  void Update() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  void Refresh();

  float _nextCheck = 0.f;
};

}  // namespace ui
