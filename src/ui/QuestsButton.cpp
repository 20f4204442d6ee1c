/*
 * Opens the quests popup on a press and keeps the badge in step with the quests. The listener is
 * attached only between OnEnable and OnDisable.
 */
#include "ui/QuestsButton.h"

#include "audio/SoundPlayer.h"
#include "meta/quests/QuestManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RefCodec.h"
#include "ui/GameScreen.h"

namespace ui {

void QuestsButton::Open() {
  GameScreen* screen = GameScreen::Instance();
  // A press is ignored while another popup is on top.
  if (!screen || screen->TopPopup()) return;
  audio::SoundPlayer::PlaySoundFx("Click");
  screen->OpenPopup<Popup>("QuestsPopup", true);
}

void QuestsButton::Refresh() {
  platform::GameObject* shown = badge.Get();
  if (!shown) return;
  bool ready = false;
  for (const auto& record : meta::QuestManager::QuestsData()) ready = ready || record->IsCompleted();
  if (shown->activeSelf() != ready) shown->SetActive(ready);
}

void QuestsButton::OnEnable() {
  // The weak reference keeps a late call from reaching a destroyed button.
  _listener = platform::Action<>([self = platform::Ref<QuestsButton>(this)] {
    if (QuestsButton* button = self.Get()) button->Refresh();
  });
  meta::QuestManager::AnyQuestDataChanged().AddListener(_listener);
  _subscribed = true;
  // Changes made while the button was disabled were not heard, so the badge is brought up to date
  // here.
  Refresh();
}

void QuestsButton::OnDisable() {
  if (_subscribed) meta::QuestManager::AnyQuestDataChanged().RemoveListener(_listener);
  _subscribed = false;
}

void QuestsButton::Fields(platform::FieldVisitor& v) { v.Field("badge", badge); }

}  // namespace ui
