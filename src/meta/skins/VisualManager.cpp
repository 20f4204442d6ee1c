/*
 * Translates between the selected variant and its index in the configured list, keeping only the
 * index in the preferences. SetSelectedVisual() stores first and notifies afterwards, so listeners
 * that ask for the selection get the new one; NextVisual() builds on it and so raises the same
 * event.
 */
#include "meta/skins/VisualManager.h"

#include <stdexcept>
#include <string>

#include "foundation/config/ConfigHandler.h"
#include "platform/data/Resources.h"
#include "platform/prefs/Prefs.h"

namespace meta {

utilities::Event<VisualData*>& VisualManager::OnChangeVisual() {
  static utilities::Event<VisualData*> event;
  return event;
}

VisualConfig* VisualManager::Config() {
  // Resources::Load is silent about a missing file, unlike the config registry.
  if (!platform::Resources::Load<VisualConfig>("Configs/VisualConfig")) return nullptr;
  return foundation::ConfigHandler::Visual();
}

VisualData* VisualManager::SelectedVisual() {
  VisualConfig* config = Config();
  if (!config) return nullptr;
  const int index = platform::Prefs::GetInt(kPrefsKey, -1);
  // An absent entry reads as -1 and takes the same path as a stale index: with 3 variants, 0 to 2
  // pick from the list, while -1 or 3 gives the start variant.
  if (index < 0 || index >= config->VariantCount()) return config->_selectedFromStart.get();
  return config->_allVisualVatiantsInGame[static_cast<std::size_t>(index)].get();
}

void VisualManager::SetSelectedVisual(VisualData* visual) {
  VisualConfig* config = Config();
  // A missing configuration also gives -1 and therefore throws below.
  const int index = config ? config->IndexOf(visual) : -1;
  if (index < 0)
    throw std::invalid_argument("виузал " + (visual ? visual->name : std::string("null")) +
                                " не задан в конфигах как используемый в игре!");
  platform::Prefs::SetInt(kPrefsKey, index);
  OnChangeVisual().Invoke(visual);
}

VisualData* VisualManager::NextVisual() {
  VisualConfig* config = Config();
  if (!config || config->VariantCount() == 0) return nullptr;
  // A selection that is not in the list counts as index 0. With 3 variants, index 2 leads to (2 +
  // 1) % 3 = 0; a single variant is selected again and still raises the event.
  const int current = std::max(config->IndexOf(SelectedVisual()), 0);
  VisualData* next =
      config->_allVisualVatiantsInGame[static_cast<std::size_t>((current + 1) % config->VariantCount())].get();
  SetSelectedVisual(next);
  return next;
}

void VisualManager::ResetStatics() { OnChangeVisual().Clear(); }

}  // namespace meta
