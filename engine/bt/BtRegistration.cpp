/*
 * Fills the two registries that turn names in data into objects: one for the component, one for
 * the task classes. Registration has to come before a tree is loaded, because Build throws on a
 * class name it cannot create.
 */
#include "engine/bt/BtRegistration.h"

#include "engine/bt/BehaviorTree.h"
#include "engine/bt/BuiltinTasks.h"
#include "engine/bt/Composites.h"
#include "engine/bt/Decorators.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/resources/ComponentRegistry.h"

namespace qf {

void RegisterBtTasks(TaskRegistry& r) {
  using namespace bt;
  // The string is what a tree file writes in a node's "task" field, so renaming one breaks the
  // files that use it.
  r.Register<Sequence>("Sequence");
  r.Register<Selector>("Selector");
  r.Register<Parallel>("Parallel");
  r.Register<RandomSelector>("RandomSelector");
  r.Register<RandomSequence>("RandomSequence");
  r.Register<Inverter>("Inverter");
  r.Register<Repeater>("Repeater");
  r.Register<UntilFailure>("UntilFailure");
  r.Register<UntilSuccess>("UntilSuccess");
  r.Register<ReturnSuccess>("ReturnSuccess");
  r.Register<ReturnFailure>("ReturnFailure");
  r.Register<Wait>("Wait");
  r.Register<Idle>("Idle");
  r.Register<Log>("Log");
  r.Register<SetSharedVariable>("SetSharedVariable");
  r.Register<CompareSharedVariable>("CompareSharedVariable");
  r.Register<SendEvent>("SendEvent");
  r.Register<HasReceivedEvent>("HasReceivedEvent");
  r.Register<RestartBehaviorTree>("RestartBehaviorTree");
  r.Register<SendMessage>("SendMessage");
  r.Register<WithinDistance>("WithinDistance");
}

void RegisterBtComponents(ComponentRegistry& registry) {
  registry.Register<BehaviorTree>("BehaviorTree");
  // Uses the same shared registry that BehaviorTree::Build and MissingTaskClasses look in.
  RegisterBtTasks(TaskRegistry::Instance());
}

}  // namespace qf
