#include "ui/Popup.h"

#include "audio/SoundPlayer.h"
#include "platform/scene/Engine.h"
#include "ui/BaseScreen.h"
#include "ui/GameScreen.h"

namespace ui {

void Popup::Fields(platform::FieldVisitor& v) {
  v.Field("_root", _root);
  v.Field("Callbacks", Callbacks);
}

void Popup::Awake() { OnAwake(); }

void Popup::OnReturnedToPool() {
  _isClosed = false;
  _finished = false;
}

void Popup::Start() {
  // Without a root there is no effect to wait for.
  if (_root)
    _root->Enable([self = platform::Ref<Popup>(this)] {
      if (Popup* p = self.Get()) p->Callbacks.Opened.Invoke();
    });
  else
    Callbacks.Opened.Invoke();
  OnStart();
}

BaseScreen* Popup::Screen() const {
  if (BaseScreen* s = ParentScreen.Get()) return s;
  return GameScreen::Instance();
}

void Popup::Close() {
  if (_isClosed) return;
  _isClosed = true;
  CloseMute();
  audio::SoundPlayer::PlaySoundFx("Click");
}

void Popup::CloseMute() {
  if (BaseScreen* screen = Screen()) screen->ClosePopup(this);
  // A hidden root would never call back, so a popup closed while hidden (or without a root)
  // finishes at once instead of lingering with its Closed listeners never told.
  if (!_root || !_root->IsActive()) {
    FinishClose();
    return;
  }
  _root->Disable([self = platform::Ref<Popup>(this)] {
    if (Popup* p = self.Get()) p->FinishClose();
  });
}

void Popup::FastClose() {
  if (BaseScreen* screen = Screen()) screen->FastClose(this);
  if (_root) _root->DisableInstantly();
  FinishClose();
}

void Popup::FinishClose() {
  if (_finished) return;
  _finished = true;
  Callbacks.Closed.Invoke();
  platform::Engine::Current().Destroy(gameObject());
}

}  // namespace ui
