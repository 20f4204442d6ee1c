/*
 * Picks a random picture from the configured list that matches the container's type, leaving out
 * recent picks. The names are looked up anew on each call, so the result follows the current
 * config, and a name without a picture is logged and skipped. All callers of PopupEmojy share one
 * picker and so one history, which ResetStatics empties.
 */
#include "ui/EmojyContainer.h"

#include <algorithm>
#include <vector>

#include "foundation/config/ConfigHandler.h"
#include "foundation/config/EmojyConfig.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/ui/SpriteLibrary.h"

namespace ui {

namespace {

const std::vector<std::string>& NamesOf(const foundation::EmojyConfig& config, EmojyType type) {
  switch (type) {
    case EmojyType::Step3:
      return config.stepThree;
    case EmojyType::Step4:
      return config.stepFour;
    case EmojyType::ReturnPillow:
      return config.returnPillow;
    case EmojyType::Popups:
      break;
  }
  // Popups leaves the switch to end here, so a value outside the enum gets the popup list too.
  return config.popup;
}

std::vector<platform::Sprite*> PicturesOf(const foundation::EmojyConfig& config, EmojyType type) {
  std::vector<platform::Sprite*> pictures;
  for (const std::string& name : NamesOf(config, type)) {
    if (platform::Sprite* sprite = platform::SpriteLibrary::Load(name))
      pictures.push_back(sprite);
    else
      platform::Log::Error("Configs/EmojyConfig.json: no picture '" + name + "'");
  }
  return pictures;
}

}  // namespace

platform::Sprite* EmojyContainer::GetSprite() {
  const foundation::EmojyConfig* config = foundation::ConfigHandler::Emojy();
  if (!config) return nullptr;
  const std::vector<platform::Sprite*> all = PicturesOf(*config, type);
  std::vector<platform::Sprite*> candidates;
  for (platform::Sprite* s : all)
    if (std::find(emojyInJob.begin(), emojyInJob.end(), s) == emojyInJob.end()) candidates.push_back(s);
  // When every picture is recent, a repeat is better than none: two pictures with stackSize 2 end
  // up here on the third pick.
  if (candidates.empty()) candidates = all;
  if (candidates.empty()) return nullptr;
  platform::Sprite* pick = candidates[platform::Random::Range(0, static_cast<int>(candidates.size()))];
  // With pictures A, B, C and stackSize 2, picks A and B leave only C; adding C then drops A,
  // which may come up again. A stackSize of 0 or less empties the history, so nothing is avoided.
  emojyInJob.push_back(pick);
  while (static_cast<int>(emojyInJob.size()) > std::max(config->stackSize, 0)) emojyInJob.pop_front();
  return pick;
}

namespace {
EmojyContainer& PopupPicker() {
  static EmojyContainer picker(EmojyType::Popups);
  return picker;
}
}  // namespace

EmojyContainer& EmojyLogic::PopupEmojy() { return PopupPicker(); }
void EmojyLogic::ResetStatics() { PopupPicker().emojyInJob.clear(); }

}  // namespace ui
