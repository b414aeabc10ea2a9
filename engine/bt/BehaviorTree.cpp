/*
 * Builds a tree of tasks from JSON and runs it tick by tick. Tick first lets Reevaluate redirect a
 * running tree, then Run descends from the root through RunParent, which asks each composite or
 * decorator which child comes next. A task keeps its place between ticks through its status_, so
 * Running branches are resumed and others are started afresh. root_ owns the tasks through their
 * parents, while allTasks_ and reevaluations_ hold plain pointers into them and must be emptied
 * whenever the tree is replaced.
 */
#include "engine/bt/BehaviorTree.h"

#include <algorithm>
#include <stdexcept>

#include "engine/bt/TaskFields.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/ResourceStore.h"

namespace qf {

GameObject* Task::gameObject() const {
  return owner_ ? owner_->gameObject() : nullptr;
}
// Unlike gameObject(), this needs an owner. Build sets owner_ before it calls any task hook, but a
// task's constructor runs too early to use it.
Transform& Task::transform() const {
  return owner_->transform();
}

void TaskFields::Read(std::string_view /*name*/, const nlohmann::json& j, SharedRef& field) {
  if (!IsVariable(j)) return Unfit("a variable reference");
  const std::string var = j.at("var").get<std::string>();
  // An unknown variable leaves the field unbound with a warning and the load goes on, so tasks
  // have to check IsBound() before they use the reference.
  field.Bind(tree_.GetVariable(var));
  if (!field.IsBound()) log::Warningf("behaviour tree task {}: no variable \"{}\"", taskName_, var);
}

void TaskFields::Unfit(std::string_view name) const {
  log::Warningf("behaviour tree task {}: field \"{}\" has an unfit value", taskName_, name);
}

namespace {
AbortType ParseAbort(const std::string& s) {
  if (s == "self") return AbortType::Self;
  if (s == "lowerPriority") return AbortType::LowerPriority;
  if (s == "both") return AbortType::Both;
  if (s == "none" || s.empty()) return AbortType::None;
  // Any other spelling stops the load; when it came through Load, the error reaches the caller as
  // a ResourceError naming the file.
  throw std::runtime_error("unknown abort type \"" + s + "\"");
}
bool AbortsSelf(AbortType t) {
  return t == AbortType::Self || t == AbortType::Both;
}
bool AbortsLower(AbortType t) {
  return t == AbortType::LowerPriority || t == AbortType::Both;
}
}  // namespace

BehaviorTree::BehaviorTree() = default;
BehaviorTree::~BehaviorTree() = default;

void BehaviorTree::Fields(FieldVisitor& v) {
  v("tree", treePath);
  v("restartWhenComplete", restartWhenComplete);
}

void BehaviorTree::Awake() {
  // A tree already built through LoadFromJson before Awake is kept, even when treePath is set.
  if (!loaded_ && !treePath.empty()) Load(treePath);
}

void BehaviorTree::OnDestroy() {
  Stop();
}

void BehaviorTree::Load(std::string_view path) {
  auto json = ResourceStore::Instance().LoadJsonCached(path);
  if (!json) throw ResourceError("behaviour tree not found: " + std::string(path));
  try {
    LoadFromJson(*json, std::string(path));
  } catch (const std::exception& e) {
    // A tree that does not fit the format is a packaging fault; the message names the file.
    throw ResourceError("resource '" + std::string(path) + "' is not a valid behaviour tree: " + e.what());
  }
}

std::vector<std::string> BehaviorTree::MissingTaskClasses(const nlohmann::json& tree) {
  std::vector<std::string> out;
  std::vector<const nlohmann::json*> open;
  if (tree.contains("root")) open.push_back(&tree.at("root"));
  // An explicit stack walks the nodes without creating tasks, so a check can list several missing
  // classes where Build would throw at the first. A node without "task" counts as a class with an
  // empty name.
  while (!open.empty()) {
    const nlohmann::json& node = *open.back();
    open.pop_back();
    const std::string cls = node.value("task", std::string());
    if (!TaskRegistry::Instance().Has(cls) && std::find(out.begin(), out.end(), cls) == out.end()) out.push_back(cls);
    if (auto it = node.find("children"); it != node.end())
      for (const auto& child : *it) open.push_back(&child);
  }
  return out;
}

void BehaviorTree::LoadFromJson(const nlohmann::json& tree, std::string name) {
  // Running tasks get their OnEnd while they, their variables and their parents still exist; the
  // containers are emptied after that.
  Stop();
  variables_.clear();
  allTasks_.clear();
  root_.reset();
  reevaluations_.clear();
  executionStatus_ = TaskStatus::Inactive;
  for (const auto& v : tree.value("variables", nlohmann::json::array())) {
    const std::string varName = v.at("name").get<std::string>();
    const std::string type = v.at("type").get<std::string>();
    SharedVariable* created = AddVariable(varName, type);
    if (!created) throw std::runtime_error("behaviour tree " + name + ": unknown variable type \"" + type + "\"");
    if (v.contains("value") && !created->SetJson(v.at("value")))
      throw std::runtime_error("behaviour tree " + name + ": unfit value for variable \"" + varName + "\"");
  }
  // The file can switch restarting on but not off, so a value of true set on the component
  // survives a file that says false.
  if (tree.value("restartWhenComplete", false)) restartWhenComplete = true;
  if (tree.contains("root")) root_ = Build(tree.at("root"), nullptr, -1, name);
  // OnAwake waits until the whole tree is built, so a task can already find the variables and the
  // other tasks. Parents come before their children, in the order Build listed them.
  for (Task* t : allTasks_) t->OnAwake();
  loaded_ = true;
}

std::unique_ptr<Task> BehaviorTree::Build(const nlohmann::json& node, ParentTask* parent, int index,
                                          const std::string& treeName) {
  const std::string cls = node.at("task").get<std::string>();
  std::unique_ptr<Task> task = TaskRegistry::Instance().Create(cls);
  if (!task) throw std::runtime_error("behaviour tree " + treeName + ": unknown task class \"" + cls + "\"");
  task->owner_ = this;
  task->parent_ = parent;
  task->indexInParent_ = index;
  task->className_ = cls;
  task->friendlyName_ = node.value("name", cls);
  allTasks_.push_back(task.get());
  // Defaults come first and the file's fields second; the other way round, OnReset could overwrite
  // what the file set.
  task->OnReset();
  const nlohmann::json fields = node.value("fields", nlohmann::json::object());
  TaskFields binder(*this, fields, task->friendlyName_);
  task->Fields(binder);
  if (auto* p = dynamic_cast<ParentTask*>(task.get())) {
    p->abortType = ParseAbort(node.value("abortType", std::string("none")));
    const auto children = node.value("children", nlohmann::json::array());
    // The limit is checked before any child is built. A task that is not a ParentTask is refused
    // below as soon as the key "children" is present, even with an empty list.
    if (static_cast<int>(children.size()) > p->MaxChildren())
      throw std::runtime_error("behaviour tree " + treeName + ": " + cls + " takes at most " +
                               std::to_string(p->MaxChildren()) + " children");
    for (size_t i = 0; i < children.size(); ++i)
      p->children_.push_back(Build(children[i], p, static_cast<int>(i), treeName));
  } else if (node.contains("children")) {
    throw std::runtime_error("behaviour tree " + treeName + ": " + cls + " takes no children");
  }
  return task;
}

SharedVariable* BehaviorTree::GetVariable(std::string_view name) const {
  auto it = variables_.find(name);
  return it == variables_.end() ? nullptr : it->second.get();
}

SharedVariable* BehaviorTree::AddVariable(const std::string& name, std::string_view typeName) {
  // Asking again with the same type returns the existing variable with its value untouched; asking
  // with another type gives null.
  if (SharedVariable* existing = GetVariable(name)) return existing->typeName() == typeName ? existing : nullptr;
  auto v = SharedVariableTypes::Instance().Create(typeName);
  if (!v) return nullptr;
  v->name_ = name;
  SharedVariable* raw = v.get();
  variables_.emplace(name, std::move(v));
  return raw;
}

std::vector<std::string> BehaviorTree::VariableNames() const {
  std::vector<std::string> out;
  for (const auto& [name, v] : variables_) out.push_back(name);
  return out;
}

void BehaviorTree::MissingVariable(std::string_view name) {
  // insert reports true for a new entry, so each name warns once per component. The prefix keeps
  // this warning apart from the one about types, which shares the set.
  if (warned_.insert("missing:" + std::string(name)).second)
    log::Warningf("behaviour tree on {} has no variable \"{}\"", gameObject() ? gameObject()->name : "?", name);
}

void BehaviorTree::WrongType(std::string_view name) {
  if (warned_.insert("type:" + std::string(name)).second)
    log::Warningf("behaviour tree on {}: variable \"{}\" has another type", gameObject() ? gameObject()->name : "?",
                  name);
}

// ---- events ----

void BehaviorTree::RegisterEvent(const std::string& name, const void* owner, EventHandler handler) {
  events_[name].push_back({owner, std::move(handler)});
}

void BehaviorTree::UnregisterEvent(const std::string& name, const void* owner) {
  auto it = events_.find(name);
  if (it == events_.end()) return;
  // Removes every handler this owner has under the name, however many times it registered.
  std::erase_if(it->second, [owner](const EventEntry& e) { return e.owner == owner; });
}

void BehaviorTree::SendEventWithArgs(const std::string& name, const TreeEventArgs& args) {
  auto it = events_.find(name);
  if (it == events_.end()) return;
  const std::vector<EventEntry> snapshot = it->second;  // a handler may unregister itself
  for (const auto& e : snapshot) e.handler(args);
}

// ---- running ----

void BehaviorTree::Tick() {
  if (!root_ || !isActiveAndEnabled()) return;
  ++tick_;
  // A completed tree stays idle here unless it restarts. When it does, the root's status is no
  // longer Running, so Run starts it as new.
  if (executionStatus_ == TaskStatus::Success || executionStatus_ == TaskStatus::Failure) {
    if (!restartWhenComplete) return;
  }
  // Aborts come before Run so that a changed condition takes effect in this same tick. On a first
  // tick or a restart there is nothing to abort.
  if (executionStatus_ == TaskStatus::Running) Reevaluate();
  executionStatus_ = TaskStatus::Running;
  // While this is set, Restart only leaves a request, because ending tasks in the middle of Run
  // would change the branch still on the call stack.
  ticking_ = true;
  const TaskStatus s = Run(*root_);
  ticking_ = false;
  if (s != TaskStatus::Running) Complete(s);
  // Handled after Complete so that the request wins: a tree that just completed with Success goes
  // back to Inactive, and the next tick starts it again even without restartWhenComplete.
  if (restartRequested_) {
    restartRequested_ = false;
    Restart();
  }
}

void BehaviorTree::Complete(TaskStatus status) {
  executionStatus_ = status;
  reevaluations_.clear();
  for (Task* t : allTasks_) t->OnBehaviorComplete();
}

void BehaviorTree::Restart() {
  if (ticking_) {
    restartRequested_ = true;  // a task asked: the tick finishes first
    return;
  }
  // Reaches the running tasks alone; finished ones keep their status until their parent starts
  // again.
  if (root_) EndTask(*root_);
  reevaluations_.clear();
  executionStatus_ = TaskStatus::Inactive;
}

void BehaviorTree::Stop() {
  // Stopping leaves no lasting mark: a later Tick on an enabled component starts from the root.
  // What keeps a disabled tree still is the check in Tick.
  Restart();
}

// One step of a task. OnStart runs when the task was not already Running, OnEnd when its step
// gives another status, so a task that finishes at once gets both in a single call.
TaskStatus BehaviorTree::Run(Task& task) {
  if (task.status_ != TaskStatus::Running) {
    task.status_ = TaskStatus::Running;
    if (auto* p = dynamic_cast<ParentTask*>(&task)) {
      p->lastChildStatus_ = TaskStatus::Inactive;
      // Results of the previous activation are wiped, since a parallel parent skips children that
      // already show Success or Failure.
      for (auto& c : p->children_)
        if (c->status_ != TaskStatus::Running) c->status_ = TaskStatus::Inactive;
      // Records left from this composite's earlier activation would compare against outdated
      // results; its conditionals are recorded again as they run.
      std::erase_if(reevaluations_, [p](const Reevaluation& r) { return r.composite == p; });
    }
    task.OnStart();
  }
  // Stamped before the task runs; RunParent compares it with tick_ to keep a child from being
  // started twice in a tick.
  task.lastTick_ = tick_;
  TaskStatus s;
  if (auto* p = dynamic_cast<ParentTask*>(&task)) {
    s = RunParent(*p);
  } else {
    s = task.OnUpdate();
  }
  if (s != TaskStatus::Running) {
    task.status_ = s;
    task.OnEnd();
  }
  return s;
}

TaskStatus BehaviorTree::RunParent(ParentTask& p) {
  auto& children = p.children_;
  // A parallel parent gives every unfinished child a step until CanExecute says the outcome is
  // decided. Others run one child at a time, moving on within the same tick as long as children
  // finish at once.
  if (p.RunsChildrenInParallel()) {
    for (size_t i = 0; i < children.size() && p.CanExecute(); ++i) {
      Task& c = *children[i];
      const bool fresh = c.status_ != TaskStatus::Running;
      // Parallel children run once each per activation.
      if (c.status_ == TaskStatus::Success || c.status_ == TaskStatus::Failure) continue;
      if (fresh) p.OnChildStarted(static_cast<int>(i));
      const TaskStatus s = Run(c);
      if (s != TaskStatus::Running) {
        p.lastChildStatus_ = s;
        p.OnChildExecuted(static_cast<int>(i), s);
      }
    }
    if (p.CanExecute()) return TaskStatus::Running;
    for (auto& c : children) EndTask(*c);  // a parallel that is decided stops the others
    return p.Decorate(p.lastChildStatus_);
  }
  while (p.CanExecute()) {
    const int i = p.CurrentChildIndex();
    // An index outside the children ends the loop as if the parent were done, and the last child's
    // result goes to Decorate.
    if (i < 0 || i >= static_cast<int>(children.size())) break;
    Task& c = *children[static_cast<size_t>(i)];
    const bool fresh = c.status_ != TaskStatus::Running;
    // A child runs at most once per tick, so a loop of instant tasks continues next frame.
    if (fresh && c.lastTick_ == tick_) return TaskStatus::Running;
    if (fresh) p.OnChildStarted(i);
    const TaskStatus s = Run(c);
    if (s == TaskStatus::Running) return TaskStatus::Running;
    p.lastChildStatus_ = s;
    p.OnChildExecuted(i, s);
    // Remembers the result the composite acted on, for Reevaluate to compare later. An older
    // record of the same conditional is replaced, so it is not checked against two results. Only
    // this one-at-a-time path records; parallel children are not watched.
    if (c.IsConditional() && p.abortType != AbortType::None) {
      std::erase_if(reevaluations_, [&c](const Reevaluation& r) { return r.conditional == &c; });
      reevaluations_.push_back({&c, s, &p, i});
    }
  }
  return p.Decorate(p.lastChildStatus_);
}

// Ends a branch from the leaves up, so a parent's OnEnd runs after those of its children. The
// status becomes Inactive rather than a result, and a task that is not running is left alone.
void BehaviorTree::EndTask(Task& task) {
  if (task.status_ != TaskStatus::Running) return;
  if (auto* p = dynamic_cast<ParentTask*>(&task))
    for (auto& c : p->children_) EndTask(*c);
  task.status_ = TaskStatus::Inactive;
  task.OnEnd();
}

// A task counts as its own descendant, so a composite's own records go too when
// DropReevaluationsUnder is called on it.
bool BehaviorTree::IsDescendant(const Task& task, const Task& ancestor) const {
  for (const Task* t = &task; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

void BehaviorTree::DropReevaluationsUnder(const Task& task) {
  std::erase_if(reevaluations_, [&](const Reevaluation& r) { return IsDescendant(*r.composite, task); });
}

// Conditional aborts. A conditional of a composite with a "self" abort is checked again while a
// later child of that composite runs; one of a composite with a "lower priority" abort is
// checked again, after the composite finished, while a later sibling of the composite runs. When
// its result changes, the running branch ends and the parent goes back to it.
bool BehaviorTree::Reevaluate() {
  // First drops the records that can no longer abort anything: the composite runs without a "self"
  // abort, or it has finished and lacks a "lower priority" abort or a running parent.
  std::erase_if(reevaluations_, [](const Reevaluation& r) {
    const ParentTask* c = r.composite;
    const bool selfValid = AbortsSelf(c->abortType) && c->status_ == TaskStatus::Running;
    const bool lowerValid = AbortsLower(c->abortType) && c->status_ != TaskStatus::Running && c->parent_ &&
                            c->parent_->status_ == TaskStatus::Running;
    return !selfValid && !lowerValid;
  });
  for (size_t k = 0; k < reevaluations_.size(); ++k) {
    const Reevaluation r = reevaluations_[k];
    ParentTask* c = r.composite;
    // The scope is the parent whose child index gets moved back. Example: composite 0 finished
    // with its conditional at Failure and its parent now runs child 1. As 1 > 0, the conditional
    // is checked, and if it now gives Success, child 1 is ended and the parent is sent back to 0.
    ParentTask* scope = nullptr;
    int restartIndex = 0;
    if (c->status_ == TaskStatus::Running) {
      if (c->CurrentChildIndex() <= r.index) continue;  // not past the conditional yet
      scope = c;
      restartIndex = r.index;
    } else {
      scope = c->parent_;
      if (scope->CurrentChildIndex() <= c->indexInParent_) continue;  // only lower-priority branches
      restartIndex = c->indexInParent_;
    }
    // Calls OnUpdate directly, without OnStart or OnEnd. As lastTick_ is not stamped either, Run
    // may still start the conditional properly later in this tick.
    const TaskStatus now = r.conditional->OnUpdate();
    if (now == r.status) continue;
    // Abort: end what runs under the scope after the restart point, and go back.
    for (size_t i = static_cast<size_t>(restartIndex); i < scope->children_.size(); ++i) {
      DropReevaluationsUnder(*scope->children_[i]);
      EndTask(*scope->children_[i]);
    }
    // The loop above removed records held by composites inside the ended children; this removes
    // those of the scope itself from the restart point on. With a restart at 1, the record of
    // conditional 0 stays.
    std::erase_if(reevaluations_,
                  [&](const Reevaluation& e) { return e.composite == scope && e.index >= restartIndex; });
    scope->lastChildStatus_ = TaskStatus::Inactive;
    scope->OnConditionalAbort(restartIndex);
    // One abort per tick: the vector has just been changed under the loop, and the records left
    // are checked on the next tick.
    return true;
  }
  return false;
}

}  // namespace qf
