#pragma once
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Ref.h"

namespace app {

// Where the bot walks next and why. The planner only reads the scene; the bot gets there by
// steering the joystick.
struct BotGoal {
  enum class Kind { None, Collect, Deliver, Sell, Enter };

  Kind kind = Kind::None;
  platform::Vec3 at{0.f};
  // Close enough to stop walking (the goal's trigger reaches at least this far).
  float arrival = 0.6f;
  // The object whose trigger the goal is about; the goal lapses when it goes away.
  platform::Ref<platform::GameObject> place;
  std::string what;
  // Places whose triggers the way there should keep clear of (read once, when the goal is made).
  std::vector<platform::Vec3> avoid;
};

// What the character carries and what the town asks for, read fresh from the scene each time.
class BotPlanner {
 public:
  explicit BotPlanner(platform::Engine& engine) : _engine(engine) {}

  // The best goal for now: an available entrance first, then a delivery of something carried
  // that somebody wants, then a pallet of a wanted kind while the hands have room, then the sale
  // point for whatever is carried that nobody wants.
  BotGoal Next() const;

  // Whether standing at `goal` still does something (items still move between the hands and
  // the place).
  bool StillWorthStaying(const BotGoal& goal) const;

  // Where to walk now on the way from `from` to the goal: the goal itself, or a point beside the
  // first place on the straight way whose trigger would be walked through (another pallet, a
  // sale point, a trash bin would take or give items the goal is not about).
  platform::Vec3 Via(platform::Vec3 from, const BotGoal& goal) const;

  // The ids the character carries, bottom first; empty without a character.
  std::vector<std::string> Carried() const;
  int CarriedCount() const;
  bool HandsFull() const;

 private:
  BotGoal Choose() const;
  platform::GameObject* Character() const;
  // Every other pallet, stall and trash bin within reach.
  std::vector<platform::Vec3> PlacesToAvoid(const platform::GameObject* goal) const;
  // Ids asked for by receivers that want one kind and are open for it.
  std::vector<std::string> Wanted() const;

  platform::Engine& _engine;
};

}  // namespace app
