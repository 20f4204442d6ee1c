#pragma once
#include "platform/data/Poly.h"
#include "platform/data/TypeRegistry.h"
#include "platform/scene/CallbackList.h"
#include "platform/scene/Ref.h"
#include "utilities/ExtendedMono.h"
#include "utilities/RootProvider.h"

namespace ui {

class BaseScreen;

// Base of every window of the game. A popup is a copy of a template opened by a screen; it shows
// and hides itself through its root and reports opening and closing through two data-bound lists.
//
// Creation (Awake) calls OnAwake. Just before its first frame (Start) it asks the root to show,
// with a completion that raises Opened, then calls OnStart (so OnStart runs before the show effect
// ends). Close, CloseMute and FastClose tell the screen first (it drops the popup's panel), then
// hide the root and finally raise Closed and destroy the popup's object.
class Popup : public utilities::ExtendedMono {
 public:
  struct StateEvents {
    platform::CallbackList<> Opened;
    platform::CallbackList<> Closed;
    void Fields(platform::FieldVisitor& v) {
      v.Field("Opened", Opened);
      v.Field("Closed", Closed);
    }
  };

  StateEvents Callbacks;
  // The screen that opened the popup; when absent, GameScreen::Instance is told of the close.
  platform::Ref<BaseScreen> ParentScreen;

  // Closes with the hide effect and the click sound; only the first call does anything.
  void Close();
  // Closes with the hide effect, without the click sound and without the once-only guard.
  void CloseMute();
  // Closes at once: hidden, Closed raised and the object destroyed this frame.
  void FastClose();

  bool isClosed() const { return _isClosed; }
  utilities::RootProvider* root() const { return _root.get(); }
  void SetRoot(platform::Poly<utilities::RootProvider> root) { _root = std::move(root); }

  void Awake() override;
  void Start() override;
  void OnReturnedToPool() override;
  void Fields(platform::FieldVisitor& v) override;

  // True for the kinds whose closed copy the screen keeps (in the object pool) and opens again,
  // reset to the template, instead of making a new one: those that keep nothing outside their
  // fields beyond what Awake and Start set again.
  virtual bool ReopensKeptCopy() const { return false; }

 protected:
  virtual void OnAwake() = 0;
  virtual void OnStart() = 0;

 private:
  BaseScreen* Screen() const;
  void FinishClose();

  platform::Poly<utilities::RootProvider> _root;
  bool _isClosed = false;
  bool _finished = false;  // Closed raised and destroy asked for
};

}  // namespace ui
