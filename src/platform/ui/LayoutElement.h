#pragma once
#include "platform/scene/Behaviour.h"

namespace platform {

class RectTransform;

// Something that tells layout groups how big an element wants to be, per axis (0 horizontal,
// 1 vertical). A negative value means "no say": another source (or 0) decides. Among the sources
// on one object the highest priority with a say wins; equal priorities take the largest value.
class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual float minSize(int axis) const = 0;
  virtual float preferredSize(int axis) const = 0;
  virtual float flexibleSize(int axis) const = 0;
  virtual int layoutPriority() const { return 0; }
};

// Sizes an element by hand for the layout group it sits in, or (ignoreLayout) takes it out of
// the group's arrangement altogether.
class LayoutElement : public Behaviour, public ILayoutElement {
  PT_REFLECT(platform, LayoutElement)

 public:
  bool ignoreLayout = false;
  float minWidth = -1.f;
  float minHeight = -1.f;
  float preferredWidth = -1.f;
  float preferredHeight = -1.f;
  float flexibleWidth = -1.f;
  float flexibleHeight = -1.f;
  int priority = 1;

  float minSize(int axis) const override { return axis == 0 ? minWidth : minHeight; }
  float preferredSize(int axis) const override { return axis == 0 ? preferredWidth : preferredHeight; }
  float flexibleSize(int axis) const override { return axis == 0 ? flexibleWidth : flexibleHeight; }
  int layoutPriority() const override { return priority; }

  void Fields(FieldVisitor& v) override;
};

// What the layout sources on an element's object say, combined.
namespace LayoutUtility {
float GetMinSize(const RectTransform* rt, int axis);
// Never below the minimum.
float GetPreferredSize(const RectTransform* rt, int axis);
float GetFlexibleSize(const RectTransform* rt, int axis);
// An active, enabled LayoutElement with ignoreLayout is on the object.
bool IsIgnored(const RectTransform* rt);
}  // namespace LayoutUtility

}  // namespace platform
