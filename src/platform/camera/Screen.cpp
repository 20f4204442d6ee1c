/*
 * Holds one process-wide surface size in pixels; both sides stay at least 1, so an aspect ratio
 * never divides by zero.
 */
#include "platform/camera/Screen.h"

#include <algorithm>

namespace platform {

namespace {
constexpr int kDefaultWidth = 1080;
constexpr int kDefaultHeight = 1920;
int g_width = kDefaultWidth;
int g_height = kDefaultHeight;
}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }

void Screen::SetSize(int width, int height) {
  g_width = std::max(1, width);
  g_height = std::max(1, height);
}

void Screen::ResetStatics() { SetSize(kDefaultWidth, kDefaultHeight); }

}  // namespace platform
