/*
 * Initialize fills the popup from the shared popup picker: one picked sprite for the main image,
 * and the tail of the picker's emojyInJob list for the finished stages. Click then hands control
 * back through EndAction before closing.
 */
#include "ui/StepCompletePopup.h"

#include "audio/SoundPlayer.h"
#include "platform/scene/RefCodec.h"
#include "ui/EmojyContainer.h"

namespace ui {

void StagesContainer::Fields(platform::FieldVisitor& v) {
  v.Field("ico", ico);
  v.Field("tick", tick);
  v.Field("icoImage", icoImage);
}

void StagesContainer::SetActive(bool state, platform::Sprite* picture) {
  if (platform::GameObject* go = ico.Get()) go->SetActive(state);
  if (platform::GameObject* go = tick.Get()) go->SetActive(state);
  // Without a picture the icon keeps the template's own, rather than turning into a plain square.
  if (platform::Image* image = icoImage.Get(); image && picture) image->SetSprite(picture);
}

void Popup_Step_Complete::Fields(platform::FieldVisitor& v) {
  Popup::Fields(v);
  v.Field("stagesIco", stagesIco);
  v.Field("sp", sp);
  v.Field("text1", text1);
  v.Field("text2", text2);
  v.Field("text3", text3);
}

void Popup_Step_Complete::Initialize(std::function<void()> endAction, int stageNumber) {
  audio::SoundPlayer::PlaySoundFx("StepPopup");
  const platform::Ref<platform::GameObject>* texts[] = {&text1, &text2, &text3};
  // Stage numbers start at 1, so stage 2 shows only text2; a number outside 1 to 3 hides all
  // three.
  for (int i = 0; i < 3; ++i)
    if (platform::GameObject* go = texts[i]->Get()) go->SetActive(stageNumber == i + 1);
  EndAction = std::move(endAction);
  EmojyContainer& picker = EmojyLogic::PopupEmojy();
  platform::Sprite* pick = picker.GetSprite();
  if (platform::Image* image = sp.Get()) image->SetSprite(pick);
  // Read after GetSprite, so the count reflects the list as that call leaves it.
  const int recent = static_cast<int>(picker.emojyInJob.size());
  for (int i = 0; i < static_cast<int>(stagesIco.size()); ++i) {
    if (i >= stageNumber) {
      stagesIco[i].SetActive(false, nullptr);
      continue;
    }
    // Lines up the last stageNumber pictures with the icons. With 5 pictures at stage 3, icons 0,
    // 1, 2 take entries 2, 3, 4. With only 2 pictures, icon 0 gets index -1, hence null, and keeps
    // its own image.
    const int at = i + recent - stageNumber;
    stagesIco[i].SetActive(true, at >= 0 && at < recent ? picker.emojyInJob[at] : nullptr);
  }
}

void Popup_Step_Complete::Click() {
  if (isClosed()) return;
  audio::SoundPlayer::PlaySoundFx("Click");
  if (EndAction) EndAction();
  Close();
}

}  // namespace ui
