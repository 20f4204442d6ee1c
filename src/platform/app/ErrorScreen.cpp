/*
 * Builds a small UI scene in place of whatever was running: a canvas, a full-size dark page on it,
 * and two text blocks on the page. The old objects are destroyed and the new scene activated
 * before anything is created, so the page does not mix with the game's own objects.
 */
#include "platform/app/ErrorScreen.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

// A long message is cut so that the screen stays readable; the log holds it in full.
constexpr std::size_t kShownMessage = 600;

RectTransform* Stretch(GameObject* go, Vec2 min, Vec2 max) {
  auto* rect = static_cast<RectTransform*>(go->transform());
  rect->SetAnchors(min, max);
  rect->SetPivot(Vec2(0.5f, 0.5f));
  rect->SetAnchoredPosition(Vec2(0.f));
  rect->SetSizeDelta(Vec2(0.f));
  return rect;
}

Text* AddText(Transform* parent, std::string name, std::string key, std::string text, int size, Vec2 min, Vec2 max) {
  GameObject* go = UI::CreateObject(std::move(name), parent);
  Stretch(go, min, max);
  auto* t = go->AddComponent<Text>();
  t->key = std::move(key);
  t->text = std::move(text);
  t->fontSize = size;
  t->alignment = TextAnchor::UpperCenter;
  t->color = Color{1.f, 1.f, 1.f, 1.f};
  return t;
}

}  // namespace

void ShowErrorScreen(Engine& engine, std::string_view message) {
  if (Scene* kept = engine.keepAliveScene()) {
    // Walks a copy of the root list, so destroying a root cannot disturb the loop.
    for (GameObject* root : std::vector<GameObject*>(kept->roots())) engine.DestroyImmediate(root);
  }
  engine.ActivateScene(std::make_unique<Scene>("Error"));

  GameObject* canvasObject = UI::CreateObject("Error Canvas");
  canvasObject->AddComponent<Canvas>();
  GameObject* page = UI::CreateObject("Page", canvasObject->transform());
  Stretch(page, Vec2(0.f), Vec2(1.f));
  page->AddComponent<Image>()->color = Color{0.1f, 0.1f, 0.12f, 1.f};

  std::string shown(message.substr(0, kShownMessage));
  // A message of 700 bytes shows its first 600 and the dots; one of exactly 600 is shown
  // unchanged.
  if (message.size() > kShownMessage) shown += "...";
  AddText(page->transform(), "Title", "error.title", "The game cannot start", 64, Vec2(0.08f, 0.62f),
          Vec2(0.92f, 0.72f));
  AddText(page->transform(), "Message", "", shown, 36, Vec2(0.08f, 0.2f), Vec2(0.92f, 0.6f));
}

}  // namespace platform
