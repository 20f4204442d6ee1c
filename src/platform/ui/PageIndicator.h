#pragma once
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace platform {

class GameObject;

// One dot per page: its children are the dots, in order. The current page's dot shows as
// active, the others as inactive: a dot with a Toggle is switched on or off (without notifying),
// any other dot has its Graphic tinted activeColor or inactiveColor. SetPageCount creates dots
// (copies of dotTemplate, else circle images of dotSize) or destroys them at once to match; code
// that replaces the children itself calls Refresh. Without a layout group on the indicator the
// dots are centred in a row, `spacing` apart.
class PageIndicator : public Behaviour {
  PT_REFLECT(platform, PageIndicator)

 public:
  Color activeColor = Color::White;
  Color inactiveColor{1.f, 1.f, 1.f, 0.35f};
  Ref<GameObject> dotTemplate;
  Vec2 dotSize{24.f, 24.f};
  float spacing = 16.f;

  // The dots now (active children that are not being destroyed).
  int pageCount() const;
  int currentPage() const { return _current; }
  void SetPageCount(int count);
  void SetCurrentPage(int page);
  // Re-reads the children and shows the current page on them.
  void Refresh();

  void Fields(FieldVisitor& v) override;
  void Start() override;

 private:
  void CollectDots(std::vector<GameObject*>& out) const;
  GameObject* CreateDot(int index);
  void Arrange(const std::vector<GameObject*>& dots);

  int _current = 0;
};

}  // namespace platform
