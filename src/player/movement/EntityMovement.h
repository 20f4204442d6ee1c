#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/CallbackList.h"
#include "platform/scene/Ref.h"
#include "player/movement/AgentBase.h"
#include "player/movement/MotionParameters.h"

namespace player {

// Base of the components that move a character through its movement agent.
class EntityMovement : public platform::Behaviour {
 public:
  // The movement numbers in use: the shared instance given to SetParameters while its owner
  // lives, else this component's own defaults.
  MotionParameters& Parameters();
  // `owner` keeps `parameters` alive (a configuration asset); without a live owner the component
  // uses its own defaults again.
  void SetParameters(MotionParameters* parameters, platform::Object* owner);

  AgentBase* Agent() const { return _agent.Get(); }
  // Sets the agent, then OnInit().
  void Init(AgentBase* agent);

  // Called with the distance covered in each physics step (0 while standing).
  platform::CallbackList<float> SpeedUpdated;

  void Fields(platform::FieldVisitor& v) override { v.Field("SpeedUpdated", SpeedUpdated); }

 protected:
  virtual void OnInit() {}

 private:
  platform::Ref<AgentBase> _agent;
  MotionParameters* _parameters = nullptr;
  platform::Ref<platform::Object> _parametersOwner;
  MotionParameters _ownParameters;
};

}  // namespace player
