#pragma once
// The base of the neutral characters of in-level events: people to rescue, a girl and her father,
// merchants, a doctor, villagers, a dog. They do not fight: their body's contacts are not
// forwarded, so no weapon hits them, and what happens to them is decided by the events, which talk
// to them through a few operations and the variables and events of their behaviour trees
// (docs/ai.md, "Allies and bystanders").
//
// When it starts, a neutral character initialises like every fighter (its tag "Neutrality" makes
// enemies its opponents), takes its navigation agent (which its tree walks with) and hands its
// tree "MyEntity" (its object) and "MyCharacter" (itself).

#include "engine/core/Ref.h"
#include "game/combat/Character.h"

namespace qf {
class BehaviorTree;
}

namespace game {

class NeutralityC : public Character {
 public:
  static constexpr const char* kNeutralityTag = "Neutrality";
  // The tree event of a character whose part in an event is over.
  static constexpr const char* kFinishEvent = "Finish";

  qf::Ref<qf::BehaviorTree> behaviorTree;

  NeutralityC();

  // Sends the tree event "Finish". A character without a tree cannot take it: the call is logged
  // as an error and changes nothing.
  virtual void BehaviorTreeFinish();

  // The base initialisation, then the tree learns "MyEntity" and "MyCharacter".
  void Start() override;
  void Fields(qf::FieldVisitor& v) override;

 protected:
  // The own tree, or null with an error naming the operation that needed it.
  qf::BehaviorTree* TreeFor(const char* operation);
};

}  // namespace game
