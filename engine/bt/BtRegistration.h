#pragma once
// Registers the behaviour-tree component and the runtime's own tasks (called at start-up).

namespace qf {

class ComponentRegistry;
class TaskRegistry;

void RegisterBtTasks(TaskRegistry& registry);
// Also registers the built-in tasks.
void RegisterBtComponents(ComponentRegistry& registry);

}  // namespace qf
