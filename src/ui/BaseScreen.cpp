/*
 * Opens popups on a screen, each over a dark panel of its own, and removes the panels as popups
 * close. Popups and panels sit in two parallel lists, oldest first, where an index names a pair;
 * entries must be added and removed together. A request passes from StartOpen through a one-frame
 * wait to Open. Closing removes the pair, then prunes the pairs whose popup has died.
 */
#include "ui/BaseScreen.h"

#include <exception>

#include "platform/anim/Animator.h"
#include "platform/core/Guard.h"
#include "platform/log/Log.h"
#include "platform/routines/Waits.h"
#include "platform/scene/Engine.h"
#include "platform/scene/ObjectPool.h"
#include "platform/scene/RefCodec.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "ui/PopupsConfig.h"
#include "ui/PopupsHandler.h"

namespace ui {

namespace {

// The tween reads and writes through a reference, so an image destroyed during the fade is skipped
// rather than touched.
platform::Tween FadePanel(platform::Image* panel, float to, float duration) {
  platform::Ref<platform::Image> ref(panel);
  // Unscaled: popups open over a paused game too.
  return platform::Tween::Fade(
             panel, [ref] { return ref ? ref->color.a : 0.f; },
             [ref](float a) {
               if (ref) ref->color.a = a;
             },
             to, duration)
      .SetUpdate(platform::UpdateMode::Unscaled);
}

}  // namespace

void BaseScreen::Fields(platform::FieldVisitor& v) { v.Field("popupsParentToScale", popupsParentToScale); }

void BaseScreen::StartOpen(OpenRequest request) { StartRoutine(OpenRoutine(std::move(request))); }

// The request is taken by value because the routine outlives the call that started it; a reference
// could dangle after the wait.
platform::Routine BaseScreen::OpenRoutine(OpenRequest request) {
  co_await platform::NextFrame{};
  Open(request);
}

void BaseScreen::Open(const OpenRequest& request) {
  Popup* found = nullptr;
  try {
    found = PopupsHandler::FindTemplate(PopupsConfig::Get(), request.name);
  } catch (const std::exception& e) {
    platform::Log::Error(std::string("Popups config: ") + e.what());
  }
  // A config that throws, an unknown name and a template the caller does not accept all end here.
  // A full-form caller still gets its onClose, so code waiting for the popup to end can go on.
  if (!found || !request.accepts(found)) {
    platform::Log::Error("Popup not found " + request.name);
    if (request.fullForm && request.onClose) platform::Guarded("popup onClose", request.onClose);
    return;
  }

  platform::Transform* parent = popupsParentToScale ? popupsParentToScale.Get() : transform();
  // Made even when it is to stay transparent, because the lists need a panel for each popup and
  // the close button sits on it.
  platform::Image* panel = CreatePanel(parent);
  // With skipBlackField the panel stays fully transparent.
  if (!(request.fullForm && request.skipBlackField)) FadePanel(panel, kPanelAlpha, kPanelFadeIn);

  platform::Engine& engine = platform::Engine::Current();
  platform::GameObject* copy = found->ReopensKeptCopy()
                                   ? platform::ObjectPool::Of(engine).Take(found->gameObject(), parent)
                                   : engine.Instantiate(found->gameObject(), parent);
  Popup* popup = copy->GetComponent<Popup>();
  // The pair goes on the stacks before any callback runs, so a popup closed from onOpened
  // still takes its own panel with it.
  CurrentPopupsP.emplace_back(popup);
  _currentPanelsP.emplace_back(panel);

  if (request.fullForm) {
    // Normal speed is written out too, since a kept copy may still have 100 from an earlier fast
    // opening.
    if (auto* animator = copy->GetComponent<platform::Animator>()) animator->speed = request.fastOpen ? 100.f : 1.f;
  }
  popup->ParentScreen = platform::Ref<BaseScreen>(this);
  if (request.fullForm && request.onClose) {
    // Copied, because the request may be gone by the time the popup closes.
    std::function<void()> onClose = request.onClose;
    popup->Callbacks.Closed.AddListener(platform::Action<>([onClose] { onClose(); }));
  }
  if (request.onOpened) platform::Guarded("popup onOpened", [&] { request.onOpened(popup); });

  // onOpened may already have closed the popup and removed its pair, so the index is looked up
  // again instead of assuming the last entry.
  if (!request.skipBlackButton && IndexOf(popup) >= 0) {
    if (platform::Image* livePanel = _currentPanelsP[IndexOf(popup)].Get()) {
      auto* button = livePanel->gameObject()->AddComponent<platform::Button>();
      button->transition = platform::Selectable::Transition::None;
      // A reference, as the popup can be destroyed while its panel is still there to be tapped.
      platform::Ref<Popup> target(popup);
      button->onClick.AddListener(platform::Action<>([target] {
        if (Popup* p = target.Get()) p->Close();
      }));
    }
  }
}

platform::Image* BaseScreen::CreatePanel(platform::Transform* parent) {
  platform::GameObject* go = platform::UI::CreateObject("Panel", parent);
  auto* rect = static_cast<platform::RectTransform*>(go->transform());
  rect->SetAnchors(platform::Vec2(0.f, 0.f), platform::Vec2(1.f, 1.f));
  rect->SetPivot(platform::Vec2(0.5f, 0.5f));
  rect->SetAnchoredPosition(platform::Vec2(0.f));
  rect->SetSizeDelta(platform::Vec2(0.f));
  // The anchors fill the parent and the scale enlarges that about the centre: over a parent 100
  // wide the panel is 500 wide, 200 beyond each side.
  rect->SetLocalScale(platform::Vec3(5.f, 5.f, 1.f));
  auto* image = go->AddComponent<platform::Image>();
  image->color = platform::Color{0.f, 0.f, 0.f, 0.f};
  // The panel takes the taps on the dark area, so the game under an open popup gets none.
  image->raycastTarget = true;
  return image;
}

// The most recently opened popup that still exists; dead entries on top are passed over.
Popup* BaseScreen::TopPopup() const {
  for (auto it = CurrentPopupsP.rbegin(); it != CurrentPopupsP.rend(); ++it)
    if (Popup* p = it->Get()) return p;
  return nullptr;
}

// Searches from the newest pair down. Null asks for the newest live popup: with A, a dead entry
// and B on the list, null gives 2, A gives 0 and an unknown popup -1.
int BaseScreen::IndexOf(const Popup* closing) const {
  for (int i = static_cast<int>(CurrentPopupsP.size()) - 1; i >= 0; --i) {
    Popup* p = CurrentPopupsP[i].Get();
    if (closing ? p == closing : p != nullptr) return i;
  }
  return -1;
}

// Runs backwards because RemovePair erases: the indices still to be visited lie below the gap and
// do not shift.
void BaseScreen::PruneDead() {
  for (int i = static_cast<int>(CurrentPopupsP.size()) - 1; i >= 0; --i)
    if (!CurrentPopupsP[i]) RemovePair(i, true);
}

void BaseScreen::RemovePair(int index, bool fast) {
  // Copied out before the erase, which would invalidate a reference into the list.
  platform::Ref<platform::Image> panel = _currentPanelsP[index];
  CurrentPopupsP.erase(CurrentPopupsP.begin() + index);
  _currentPanelsP.erase(_currentPanelsP.begin() + index);
  platform::Image* image = panel.Get();
  if (!image) return;
  // Ends a fade-in still under way, which would otherwise write the same alpha as the fade-out.
  platform::Tween::KillAll(image);
  if (fast) {
    // Hidden first, so that it leaves the screen without depending on when Destroy takes effect.
    image->gameObject()->SetActive(false);
    platform::Engine::Current().Destroy(image->gameObject());
    return;
  }
  // No taps on a panel that is going away.
  image->raycastTarget = false;
  // By now the pair is off the lists, so the panel fades on its own and a new popup can open
  // meanwhile. The image is looked up again at the end, as it may have gone with its parent.
  FadePanel(image, 0.f, kPanelFadeOut).OnComplete([panel] {
    if (platform::Image* i = panel.Get()) platform::Engine::Current().Destroy(i->gameObject());
  });
}

// Handles the panel and the lists and leaves the popup object itself alone. Null stands for the
// newest live popup. The index is used before pruning, which can shift it.
void BaseScreen::ClosePopup(Popup* closing) {
  int index = IndexOf(closing);
  if (index >= 0) RemovePair(index, false);
  PruneDead();
}

void BaseScreen::FastClose(Popup* closing) {
  int index = IndexOf(closing);
  if (index >= 0) RemovePair(index, true);
  PruneDead();
}

// Goes through the popup's own Close rather than removing the pair here; with no live popup it
// does nothing more than prune.
void BaseScreen::CloseCurrentPopup() {
  PruneDead();
  if (Popup* top = TopPopup()) top->Close();
}

void BaseScreen::CloseCurrentFast() {
  PruneDead();
  if (Popup* top = TopPopup()) top->FastClose();
}

}  // namespace ui
