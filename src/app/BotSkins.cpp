/*
 * Lets the bot buy skins through taps and swipes on the game's own popups. GoHomeForSkins taps
 * pause when a skin can be bought; PlanSkins then acts on whichever popup is up: Home in the pause
 * popup, the skins button in the start popup, and choosing, buying and closing in the skins popup.
 * _homeForSkins links the pause tap to the Home tap. _skinTapped links a buy tap to the next look
 * at the skins popup, where NoteSkinBought finds out whether it took.
 */
#include <cstdio>

#include "app/Bot.h"
#include "meta/CurrencyPrice.h"
#include "meta/skins/SkinsManager.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "ui/GameScreen.h"
#include "ui/PausePopup.h"
#include "ui/StartGamePopup.h"
#include "ui/skins/SkinsPopup.h"

namespace app {

// Returns the index of the cheapest buyable skin that is not open yet, or -1 when there is none or
// no config. The comparison is strict, so on equal prices the lower index wins: 300, 200, 200
// gives 1.
int Bot::SkinToBuy() {
  const meta::SkinsConfig* config = meta::SkinsManager::Config();
  if (!config) return -1;
  int best = -1;
  std::int64_t cheapest = 0;
  for (int i = 0; i < config->SkinsCount(); ++i) {
    if (meta::SkinsManager::IsSkinOpen(i)) continue;
    const meta::IPrice* price = config->GetSkin(i)->ShopDefaultPrice.get();
    if (!price || !price->IsCanBuy()) continue;
    if (best < 0 || price->Count() < cheapest) {
      best = i;
      cheapest = price->Count();
    }
  }
  return best;
}

bool Bot::PlanSkins(ui::Popup& popup) {
  if (dynamic_cast<ui::PausePopup*>(&popup) && _homeForSkins) {
    // Cleared before the tap, so each trip tries Home once, even if the button is missing.
    _homeForSkins = false;
    return TapButton(FindButton(popup, "Home"), "went home for the skins");
  }
  if (auto* skins = dynamic_cast<ui::SkinsPopup*>(&popup)) {
    // Runs before the limit is tested: a buy that took resets _skinBuyTaps, which gives the next
    // skin its own three tries.
    NoteSkinBought();
    const int want = SkinToBuy();
    if (want < 0 || _skinBuyTaps >= 3) {
      _skinBuyTaps = 0;
      return TapButton(FindButton(popup, "Close"), "closed the skins");
    }
    if (skins->chosenSkinIndex() != want) {
      const auto& elements = skins->skins();
      for (std::size_t i = 0; i < elements.size(); ++i) {
        if (!elements[i] || elements[i]->index() != want) continue;
        platform::ScrollSnap* snap = skins->scrollSnap();
        // Four skins to a page: element 6 is on page 1.
        const int page = static_cast<int>(i) / 4;
        if (snap && snap->CurrentPage() != page) {
          ++_skinBuyTaps;  // a page that does not turn ends the visit like a buy that does not take
          // A finger's swipe across the pages, one step a frame.
          auto* view = dynamic_cast<platform::RectTransform*>(snap->transform());
          const platform::Rect area = view->ScreenRect();
          const float direction = page > snap->CurrentPage() ? -1.f : 1.f;
          const platform::Vec2 from = area.center();
          _gesture.push_back({platform::PointerPhase::Down, 1, from});
          // Six moves of a tenth of the view's width: on a 500 pixel view the finger ends 300
          // pixels from the centre, to the left for a later page.
          for (int step = 1; step <= 6; ++step)
            _gesture.push_back(
                {platform::PointerPhase::Move, 1, from + platform::Vec2(direction * area.width * 0.1f * step, 0.f)});
          _gesture.push_back(
              {platform::PointerPhase::Up, 1, from + platform::Vec2(direction * area.width * 0.6f, 0.f)});
          _gestureDone.clear();
          return true;
        }
        auto* rect = dynamic_cast<platform::RectTransform*>(elements[i]->transform());
        Tap(rect->ScreenRect().center(), "");
        return true;
      }
      return TapButton(FindButton(popup, "Close"), "closed the skins");
    }
    if (!TapButton(FindButton(popup, "BuyButton"), "")) return false;
    _skinTapped = want;
    ++_skinBuyTaps;
    return true;
  }
  if (!dynamic_cast<ui::StartGamePopup*>(&popup)) return false;
  // One start popup leads to the skins only once; otherwise closing the skins with something still
  // buyable would open them again.
  if (_skinsAskedBy.Get() == &popup || SkinToBuy() < 0) return false;
  if (!TapButton(FindButton(popup, "OpenSkinPopup"), "opened the skins")) return false;
  _skinsAskedBy = platform::Ref<ui::Popup>(&popup);
  return true;
}

void Bot::NoteSkinBought() {
  if (_skinTapped < 0) return;
  if (meta::SkinsManager::IsSkinOpen(_skinTapped)) {
    const meta::SkinData* skin = meta::SkinsManager::Config()->GetSkin(_skinTapped);
    const std::int64_t price = skin->ShopDefaultPrice ? skin->ShopDefaultPrice->Count() : 0;
    std::printf("bot: bought skin %s for %lld\n", skin->name.c_str(), static_cast<long long>(price));
    _skinsBought.push_back(skin->name);
    _planner.NoteShopPurchase(price);
    NoteMilestone("bought skin " + skin->name);
    _skinBuyTaps = 0;
  }
  // Cleared whether or not the buy took, so that one tap is never counted twice.
  _skinTapped = -1;
}

bool Bot::GoHomeForSkins(float now) {
  // Only once the tutorial is done: until then going home shows the tutorial's popup again, which
  // does not offer the skins.
  if (!ui::GameScreen::TutorialCompleted() || _homeForSkins || (_skinTripAt >= 0.f && now - _skinTripAt < 60.f))
    return false;
  // Not with a load in its hands, nor while paying into a house or an upgrade (the coins go there).
  const bool spending = _goal.kind == BotGoal::Kind::Pay || _goal.kind == BotGoal::Kind::Upgrade;
  // Tested before anything is touched, so a refused trip leaves the current goal running.
  if (spending || SkinToBuy() < 0 || _planner.CarriedCount() > 0) return false;
  platform::GameObject* pause = platform::Engine::Current().Find("Canvas/Hud/PauseButton");
  platform::Button* button = pause ? pause->GetComponent<platform::Button>() : nullptr;
  auto* rect = button ? dynamic_cast<platform::RectTransform*>(button->transform()) : nullptr;
  if (!rect) return false;
  ReleaseFinger();
  FinishGoal();
  // The wait counts from the pause tap, whatever the trip brings: one at 100 s blocks the next
  // until 160 s.
  _skinTripAt = now;
  _homeForSkins = true;
  Tap(rect->ScreenRect().center(), "paused to buy a skin");
  return true;
}

// Starts with a comma because it continues a line: ", daily rewards 2, skins bought 2 (A, B)".
std::string Bot::MetaText() const {
  std::string names;
  for (const std::string& name : _skinsBought) names += (names.empty() ? "" : ", ") + name;
  return ", daily rewards " + std::to_string(_dailyCollected) + ", skins bought " +
         std::to_string(_skinsBought.size()) + (names.empty() ? "" : " (" + names + ")");
}

}  // namespace app
