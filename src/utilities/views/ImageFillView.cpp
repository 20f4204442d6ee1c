/*
 * Writes the processed value to an image's fill amount. PrepareImage is the hook that sets the
 * image's type and, in the radial kinds, its fill method; it runs on Awake and again in
 * InternalSetValue.
 */
#include "utilities/views/ImageFillView.h"

#include "platform/data/TypeRegistry.h"

namespace utilities {

void ImageFillView::Awake() {
  if (FillingImage) PrepareImage(*FillingImage);
}

void ImageFillView::Clear() {
  if (FillingImage) FillingImage->SetFillAmount(0.f);
  DirectionalFloatView::Clear();
}

void ImageFillView::InternalSetValue(float value) {
  if (!FillingImage) return;
  PrepareImage(*FillingImage);
  FillingImage->SetFillAmount(value);
}

void ImageFillView::PrepareImage(platform::Image& image) { image.type = platform::Image::Type::Filled; }

void ImageFillView::Fields(platform::FieldVisitor& v) {
  DirectionalFloatView::Fields(v);
  v.Field("FillingImage", FillingImage);
}

void CircleFillView::PrepareImage(platform::Image& image) {
  ImageFillView::PrepareImage(image);
  image.fillMethod = platform::Image::FillMethod::Radial360;
}

void SemicircleFillView::PrepareImage(platform::Image& image) {
  // Calls ImageFillView directly, past the parent CircleFillView, since only the filled type is
  // needed here.
  ImageFillView::PrepareImage(image);
  image.fillMethod = platform::Image::FillMethod::Radial180;
}

}  // namespace utilities
