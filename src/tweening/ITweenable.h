/*
 * Contracts between tweens and the drivers that update them once per pass of a loop.
 */
#pragma once
#include "tweening/UpdateType.h"

namespace tweening {

class ITweenable {
 public:
  virtual ~ITweenable() = default;
  virtual UpdateType GetUpdateType() const = 0;
  virtual bool IsRunning() const = 0;
  virtual void Start() = 0;
  virtual void Stop() = 0;
  virtual void Update() = 0;
};

class IMainTweenUpdateSubscriber {
 public:
  virtual ~IMainTweenUpdateSubscriber() = default;
  virtual void Subscribe() = 0;
  virtual void Unsubscribe() = 0;
};

class ITweenDriver {
 public:
  virtual ~ITweenDriver() = default;
  // The driver keeps a bare pointer, so a tween must be removed before it is destroyed.
  virtual void Add(ITweenable* tween) = 0;
  virtual void Remove(ITweenable* tween) = 0;
};

}  // namespace tweening
