/*
 * Hands the outcome of a rescue to the girl's behaviour tree as variables; both methods do nothing
 * when TreeFor finds no tree.
 */
#include "game/combat/Girl.h"

#include <string>

#include "engine/bt/BehaviorTree.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

void Girl::OnSaved(Character* father) {
  qf::BehaviorTree* tree = TreeFor("Girl.OnSaved");
  if (!tree) return;
  const qf::Ref<qf::GameObject> fatherObject(father ? father->gameObject() : nullptr);
  // FatherEntity is written before isSaved, so a tree that reacts to isSaved already finds its
  // destination set.
  tree->SetVariableValue("FatherEntity", fatherObject);
  tree->SetVariableValue("isSaved", true);
  const std::string fatherName = fatherObject ? fatherObject->name : std::string("(none)");
  qf::log::Info("女儿行为树父物体参数：" + fatherName + " FatherEntity: " + fatherName);
  qf::log::Info(std::string("女孩被救 isSaved: ") + (tree->GetVariableValue<bool>("isSaved") ? "true" : "false"));
}

void Girl::SeeFather() {
  if (qf::BehaviorTree* tree = TreeFor("Girl.SeeFather")) tree->SetVariableValue("isSeeFather", true);
}

}  // namespace game
