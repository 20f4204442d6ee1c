#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/camera/Screen.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/UiPass.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/window/Window.h"
#include "support/OffscreenGlTest.h"

namespace uidraw_test {

using namespace platform;

inline float ColorDistance(Color a, Color b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// Real frames on Mesa through SDL's offscreen driver, with no camera: the UI is drawn over the
// plain sky colour. One GL context serves the suite; each test gets a fresh engine.
class UiDrawTest : public testing_support::OffscreenGlTest<540, 960> {
 protected:
  UiDrawTest() { RenderSettings::ResetStatics(); }
  ~UiDrawTest() override {
    RenderSettings::ResetStatics();
    Screen::ResetStatics();
  }

  void SetUp() override {
    if (!s_window) GTEST_SKIP() << "no GL 3.3 context: " << s_error;
    renderer = &engine().Service<Renderer>();
    ASSERT_TRUE(renderer->ready());
    renderer->SetSamples(0);
    ui = &engine().Service<UiPass>();
    ASSERT_TRUE(ui->ready());
    SetScreen(270, 480);
    sky = RenderSettings::skyColor;
  }

  void SetScreen(int width, int height) {
    Screen::SetSize(width, height);
    renderer->SetFramebufferSize(width, height);
  }

  // A root screen-space canvas scaled to the 1080x1920 reference.
  Canvas* MakeCanvas(const char* name = "Canvas", int sortingOrder = 0) {
    GameObject* go = UI::CreateObject(name);
    auto* c = go->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    return c;
  }
  // An element anchored at the parent's bottom-left corner: `r` in reference units.
  template <class G>
  G* Element(Transform* parent, Rect r, Color color, const char* name = "Element") {
    GameObject* go = UI::CreateObject(name, parent);
    auto* rt = UI::AddRect(go);
    rt->SetAnchors(Vec2(0.f), Vec2(0.f));
    rt->SetPivot(Vec2(0.f));
    rt->SetSizeDelta(r.size());
    rt->SetAnchoredPosition(r.min());
    G* g = go->AddComponent<G>();
    g->color = color;
    return g;
  }

  // Pixel at screen point (x, y), origin bottom-left like the UI.
  static Color At(const PixelImage& image, int x, int y) { return image.At(x, image.height - 1 - y); }

  // Sum over pixels in screen rect r (bottom-left origin) of how far each is from the sky, 0..1.
  float Ink(const PixelImage& image, Rect r) const {
    float sum = 0.f;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
        sum += std::min(1.f, ColorDistance(At(image, x, y), sky) / 0.5f);
    return sum;
  }
  Rect Whole(const PixelImage& image) const {
    return Rect{0.f, 0.f, static_cast<float>(image.width), static_cast<float>(image.height)};
  }

  UiPass* ui = nullptr;
  Color sky;
};

}  // namespace uidraw_test
