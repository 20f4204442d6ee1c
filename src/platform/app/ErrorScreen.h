#pragma once
#include <string_view>

namespace platform {

class Engine;

// Replaces the running scene by a screen that shows why the game cannot go on: a dark page with
// a title and the message. Objects kept across loads go too, so nothing of the game runs on.
void ShowErrorScreen(Engine& engine, std::string_view message);

}  // namespace platform
