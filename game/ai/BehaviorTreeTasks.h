#pragma once
// The game's behaviour-tree tasks and variable types, registered with the runtime by the names tree
// files use. docs/ai.md lists every task with its fields and the variables and events the game's
// code shares with the trees.

namespace game {

// Registers the game's variable types and every task class. Call once at start-up, after the
// runtime's own tasks (qf::RegisterBtComponents) and before any tree is loaded.
void RegisterBehaviorTreeTasks();

}  // namespace game
