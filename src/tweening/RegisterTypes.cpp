/*
 * Enters the tweening types in the type registry, with the methods that can be reached by name,
 * and hooks the creation of the updater object into start-up. A new concrete tween, motion, ease
 * or behaviour belongs in this list too. Abstract bases such as TweenEase have no entry, since
 * they cannot be instantiated.
 */
#include "tweening/RegisterTypes.h"

#include "platform/app/Application.h"
#include "platform/data/TypeRegistry.h"
#include "tweening/DynamicObstacle.h"
#include "tweening/MotionTween.h"
#include "tweening/ObstacleMultiplySpeed.h"
#include "tweening/PathMovement.h"
#include "tweening/PathProvider.h"
#include "tweening/TweenBehavior.h"
#include "tweening/TweenDrivers.h"
#include "tweening/TweenEase.h"
#include "tweening/TweenerConfig.h"
#include "tweening/TweenerInitializer.h"

namespace tweening {

void RegisterTypes(platform::TypeRegistry& registry) {
  // Harmless if a driver has already asked for the updater object: Init returns at once while that
  // object exists.
  platform::StartupHooks::Register("TweenerInitializer.Init", &TweenerInitializer::Init);

  registry.Add<TweenerConfig>();
  registry.Add<Tween>();
  registry.Add<NormalScaledTweenDriver>();
  registry.Add<NormalUnscaledTweenDriver>();
  registry.Add<LateTweenDriver>();
  registry.Add<FixedTweenDriver>();

  registry.Add<MotionTween>();
  registry.Add<LerpMovement>();
  registry.Add<SimpleRotation>();
  registry.Add<TargetMovement>();
  registry.Add<PathMovement>();
  registry.Add<LinearEase>();
  registry.Add<ParabolaEase>();
  registry.Add<QuadraticBezierEase>();
  registry.Add<MotionHandle>();
  registry.Add<PhysicsBodyHandle>();
  registry.Add<PathProvider>().Method("Prepare", &PathProvider::Prepare);
  // The method is virtual, so a call through either member pointer runs the override of the actual
  // object.
  registry.Add<CurvePathProvider>().Method("Prepare", &CurvePathProvider::Prepare);

  registry.Add<TweenBehavior>().Method("Start", &TweenBehavior::Start).Method("Stop", &TweenBehavior::Stop);
  registry.Add<CompositeTweenBehavior>()
      .Method("Start", &CompositeTweenBehavior::Start)
      .Method("Stop", &CompositeTweenBehavior::Stop);
  registry.Add<DynamicObstacle>();
  registry.Add<Moving>();
  registry.Add<AxisRotation>();
  registry.Add<ObstacleMultiplySpeed>();
}

void ResetStatics() { TweenerInitializer::ResetStatics(); }

}  // namespace tweening
