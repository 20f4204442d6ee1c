#pragma once
#include "platform/scene/RefCodec.h"
#include "platform/ui/Image.h"
#include "utilities/views/FloatView.h"

namespace utilities {

// Shows the value as the fill amount of an image. The image is switched to the filled type when
// the view is created (and again before each value, in case a value arrives before that).
class ImageFillView : public DirectionalFloatView {
  PT_REFLECT(utilities, ImageFillView)

 public:
  platform::Ref<platform::Image> FillingImage;

  // Empties the image first, then shows 0.
  void Clear() override;

  void Awake() override;
  void Fields(platform::FieldVisitor& v) override;

 protected:
  void InternalSetValue(float value) override;
  // Puts the image into the filled type (and, in the kinds below, their fill method).
  virtual void PrepareImage(platform::Image& image);
};

// Fills around the centre (full-circle radial fill).
class CircleFillView : public ImageFillView {
  PT_REFLECT(utilities, CircleFillView)

 protected:
  void PrepareImage(platform::Image& image) override;
};

// Fills around the middle of an edge (half-circle radial fill).
class SemicircleFillView : public CircleFillView {
  PT_REFLECT(utilities, SemicircleFillView)

 protected:
  void PrepareImage(platform::Image& image) override;
};

}  // namespace utilities
