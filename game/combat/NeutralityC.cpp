/*
 * Sets up a neutral character and gives it and its subclasses one guarded way to the behaviour
 * tree. Start looks the tree up and fills in its variables; TreeFor repeats the lookup while none
 * is held, so an operation can also work before Start or with a tree attached later.
 */
#include "game/combat/NeutralityC.h"

#include "engine/bt/BehaviorTree.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"

namespace game {

NeutralityC::NeutralityC() {
  characterCamp = CharacterCamp::neutrality;
  forwardContacts = false;
}

void NeutralityC::Start() {
  Character::Start();                               // GetInitInfo
  navMeshAgent = GetComponent<qf::NavMeshAgent>();  // what the trees walk with
  behaviorTree = GetComponent<qf::BehaviorTree>();
  // A missing tree passes silently here; the error is logged when an operation asks for the tree.
  if (!behaviorTree) return;
  behaviorTree->SetVariableValue("MyEntity", qf::Ref<qf::GameObject>(gameObject()));
  behaviorTree->SetVariableValue("MyCharacter", qf::Ref<Character>(this));
}

qf::BehaviorTree* NeutralityC::TreeFor(const char* operation) {
  if (!behaviorTree) behaviorTree = GetComponent<qf::BehaviorTree>();
  if (!behaviorTree) {
    qf::log::Errorf("{}: the neutral character '{}' has no behaviour tree", operation, gameObject()->name);
    return nullptr;
  }
  return behaviorTree.get();
}

void NeutralityC::BehaviorTreeFinish() {
  if (qf::BehaviorTree* tree = TreeFor("BehaviorTreeFinish")) tree->SendEvent(kFinishEvent);
}

void NeutralityC::Fields(qf::FieldVisitor& v) {
  Character::Fields(v);
  v("behaviorTree", behaviorTree);
}

}  // namespace game
