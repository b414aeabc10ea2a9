/*
 * Owns the game objects and drives their components through Awake, OnEnable, Start, the per-frame
 * hooks, OnDisable and OnDestroy. A new component goes onto the ordered lists and is activated at
 * once, or by the outermost EndInstantiate while a tree is being built; RunStarts later calls
 * Start, after which the update hooks reach it. Destroy marks and queues, and ProcessDestroys
 * tears the queued items down and then compacts the lists. Hooks may create or destroy things in
 * the middle of a loop, so many loops work on copies, on counts taken beforehand or on Refs.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace qf {

Scene::Scene(Engine& engine) : engine_(engine) {}

Scene::~Scene() {
  DestroyAll();
}

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
  auto owned = std::make_unique<GameObject>(*this, std::move(name));
  GameObject* object = owned.get();
  owned_.emplace(object, std::move(owned));
  if (parent) {
    object->transform_.parent_ = parent;
    parent->children_.push_back(&object->transform_);
    object->activeInHierarchy_ = parent->gameObject_->activeInHierarchy_;
  } else {
    AddRoot(&object->transform_);
  }
  return object;
}

std::vector<GameObject*> Scene::Roots() const {
  std::vector<GameObject*> out;
  const auto& roots = RootTransforms();
  out.reserve(roots.size());
  for (Transform* t : roots) out.push_back(t->gameObject());
  return out;
}

void Scene::AddRoot(Transform* t) {
  // Holes are closed first so that the slot stored next is the real position.
  CompactRoots();
  t->rootSlot_ = roots_.size();
  roots_.push_back(t);
}

void Scene::RemoveRoot(Transform* t) {
  size_t slot = t->rootSlot_;
  // The stored slot is only a shortcut; if it does not hold t, the list is searched.
  if (slot >= roots_.size() || roots_[slot] != t) {
    const auto it = std::find(roots_.begin(), roots_.end(), t);
    if (it == roots_.end()) return;
    slot = static_cast<size_t>(it - roots_.begin());
  }
  roots_[slot] = nullptr;
  ++vacantRoots_;
}

void Scene::CompactRoots() const {
  // Dropping holes at the end leaves the other slots valid, so no renumbering is needed.
  // DestroyAll relies on this by taking the last root each time. For [A, null, B, null] the last
  // hole is popped, then the middle one is erased and B gets slot 1.
  while (vacantRoots_ > 0 && !roots_.empty() && roots_.back() == nullptr) {
    roots_.pop_back();
    --vacantRoots_;
  }
  if (vacantRoots_ == 0) return;
  std::erase(roots_, nullptr);
  vacantRoots_ = 0;
  for (size_t i = 0; i < roots_.size(); ++i) roots_[i]->rootSlot_ = i;
}

void Scene::MoveRoot(Transform* t, int index) {
  CompactRoots();
  std::erase(roots_, t);
  // Clamped against the list without t: with three roots, index 5 becomes 2, the last place.
  index = std::clamp(index, 0, static_cast<int>(roots_.size()));
  roots_.insert(roots_.begin() + index, t);
  for (size_t i = 0; i < roots_.size(); ++i) roots_[i]->rootSlot_ = i;
}

void Scene::RegisterComponent(Component* c) {
  // Order numbers only grow, so every list keeps the order in which components were added.
  c->order_ = ++nextOrder_;
  components_.Add(c->order_, c);
  pendingStart_.Add(c->order_, c);
  // Only type lists that already exist need the component; a later one is built from components_.
  for (const auto& typeList : typeLists_)
    if (typeList && typeList->matches(*c)) typeList->list.Add(c->order_, c);
  if (instantiating_ > 0) {
    pendingAwake_.push_back(c);
  } else if (c->gameObject_->activeInHierarchy()) {
    Activate(c);
  }
}

void Scene::Unlist(Component* c) {
  components_.Remove(c->order_, c);
  pendingStart_.Remove(c->order_, c);
  for (const auto& typeList : typeLists_)
    if (typeList && typeList->matches(*c)) typeList->list.Remove(c->order_, c);
}

void Scene::CompactLists() {
  components_.Compact();
  pendingStart_.Compact();
  for (const auto& typeList : typeLists_)
    if (typeList) typeList->list.Compact();
}

const ComponentList& Scene::MakeTypeList(std::uint32_t id, bool (*matches)(const Component&)) const {
  // Ids that have not been asked for leave null entries here, which is why loops over typeLists_
  // test each pointer. The lists sit behind unique_ptr, so a reference to one stays valid when a
  // query for another type grows the vector.
  if (id >= typeLists_.size()) typeLists_.resize(id + 1);
  auto typeList = std::make_unique<TypeList>();
  typeList->matches = matches;
  for (const ComponentList::Entry& e : components_.entries)
    if (e.component && matches(*e.component)) typeList->list.Add(e.order, e.component);
  typeLists_[id] = std::move(typeList);
  return typeLists_[id]->list;
}

void Scene::RefreshActive(GameObject& object) {
  const Transform* parent = object.transform_.parent_;
  // Uses the parent's cached flag, so the parent must be up to date first; the recursion goes top
  // down for that reason.
  const bool active = object.activeSelf_ && (!parent || parent->gameObject_->activeInHierarchy_);
  if (active == object.activeInHierarchy_) return;  // nothing below changes either
  object.activeInHierarchy_ = active;
  for (Transform* child : object.transform_.children_) RefreshActive(*child->gameObject_);
}

void Scene::Activate(Component* c) {
  if (!c->awoken_) {
    // Set before the call so that a nested activation from within Awake does not run it twice.
    c->awoken_ = true;
    c->Awake();
  }
  // Tested after Awake, which may itself have disabled the component, deactivated its object or
  // marked it for destruction.
  if (c->enabled_ && !c->enabledCalled_ && !c->destroying_ && c->gameObject_->activeInHierarchy()) CallEnable(c);
}

void Scene::CallEnable(Component* c) {
  c->enabledCalled_ = true;
  c->OnEnable();
}

void Scene::CallDisable(Component* c) {
  // Cleared before the hook, so a nested deactivation does not call OnDisable a second time.
  c->enabledCalled_ = false;
  c->OnDisable();
}

void Scene::EndInstantiate() {
  if (--instantiating_ > 0) return;
  std::vector<Component*> pending;
  // Swapped out so that an instantiation begun inside Awake collects into a fresh list. Components
  // on inactive objects are passed over here and get Awake when ActivateTree reaches them.
  pending.swap(pendingAwake_);
  for (Component* c : pending)
    if (c->gameObject_->activeInHierarchy()) Activate(c);
}

// The caller passes the state from before the change and must have refreshed the cached flags
// already. Nothing happens if the effective state stayed the same, as when a child is switched on
// under an inactive parent.
void Scene::OnActivationMaybeChanged(GameObject& object, bool wasActive) {
  const bool nowActive = object.activeInHierarchy();
  if (wasActive == nowActive) return;
  if (nowActive) {
    ActivateTree(object);
  } else {
    DeactivateTree(object);
  }
}

void Scene::ActivateTree(GameObject& object) {
  // An object switched off by its own flag keeps its whole subtree inactive.
  if (!object.activeSelf_) return;
  // Copy: OnEnable may add components or children.
  std::vector<Component*> comps;
  for (auto& c : object.components_) comps.push_back(c.get());
  // During an open instantiation, components without Awake are skipped; those registered in it are
  // left to EndInstantiate.
  for (Component* c : comps)
    if (instantiating_ == 0 || c->awoken_) Activate(c);
  std::vector<Transform*> children = object.transform_.children_;
  for (Transform* child : children) ActivateTree(*child->gameObject());
}

void Scene::DeactivateTree(GameObject& object) {
  engine_.routines().StopAllOnObject(&object);
  for (auto& c : object.components_)
    if (c->enabledCalled_) CallDisable(c.get());
  std::vector<Transform*> children = object.transform_.children_;
  // A child whose own flag is off was inactive already, so its subtree has nothing to disable.
  for (Transform* child : children)
    if (child->gameObject()->activeSelf_) DeactivateTree(*child->gameObject());
}

// Marking happens at once, though destruction comes later: it makes a repeated Destroy a no-op and
// keeps Start and OnEnable from being called on the doomed components.
void Scene::MarkDestroying(GameObject& object) {
  object.destroying_ = true;
  for (auto& c : object.components_) c->destroying_ = true;
  for (Transform* child : object.transform_.children_) MarkDestroying(*child->gameObject());
}

void Scene::Destroy(GameObject* object, float delaySeconds) {
  if (!object) return;
  if (delaySeconds > 0.0f) {
    // A delayed object is not marked yet and goes on as usual: a delay of 2 at game time 10 falls
    // due at 12. The Ref lets it disappear earlier without harm.
    timedDestroy_.push_back(Timed{engine_.time().time + delaySeconds, Ref<GameObject>(object), {}});
    return;
  }
  if (object->destroying_) return;
  MarkDestroying(*object);
  pendingDestroy_.emplace_back(object);
}

void Scene::Destroy(Component* component, float delaySeconds) {
  if (!component) return;
  if (delaySeconds > 0.0f) {
    timedDestroy_.push_back(Timed{engine_.time().time + delaySeconds, {}, Ref<Component>(component)});
    return;
  }
  if (component->destroying_) return;
  component->destroying_ = true;
  pendingComponentDestroy_.emplace_back(component);
}

void Scene::DestroyImmediate(GameObject* object) {
  if (!object) return;
  MarkDestroying(*object);
  // If the object was also queued by Destroy, its Ref there now tests false and ProcessDestroys
  // skips it.
  DestroyNow(object);
  CompactLists();
}

void Scene::DestroyAll() {
  tearingDown_ = true;
  // The roots are looked up afresh each round, so roots that OnDestroy creates are destroyed too.
  for (;;) {
    CompactRoots();
    if (roots_.empty()) break;
    GameObject* object = roots_.back()->gameObject();
    MarkDestroying(*object);
    DestroyNow(object);
  }
  components_.Clear();
  pendingStart_.Clear();
  typeLists_.clear();
  pendingAwake_.clear();
  pendingDestroy_.clear();
  pendingComponentDestroy_.clear();
  timedDestroy_.clear();
  tearingDown_ = false;
}

void Scene::DestroyNow(GameObject* object) {
  // Disable, then destroy, children before their parent is released.
  engine_.routines().StopAllOnObject(object);
  for (auto& c : object->components_) {
    if (c->enabledCalled_) CallDisable(c.get());
  }
  // A copy, because each child takes itself out of children_ in Release.
  std::vector<Transform*> children = object->transform_.children_;
  for (Transform* child : children) DestroyNow(child->gameObject());
  for (auto& c : object->components_) {
    engine_.routines().StopAll(c.get());
    engine_.invoker().Cancel(c.get());
    // OnDestroy pairs with Awake: a component that was never awake gets neither.
    if (c->awoken_) c->OnDestroy();
  }
  Release(object);
}

void Scene::Release(GameObject* object) {
  Transform& t = object->transform_;
  if (t.parent_) {
    auto& siblings = t.parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &t), siblings.end());
    t.parent_ = nullptr;
  } else {
    RemoveRoot(&t);
  }
  // The lists hold raw pointers, so the components must come off them before the object is freed.
  for (auto& c : object->components_) Unlist(c.get());
  std::erase_if(pendingAwake_, [object](Component* c) { return c->gameObject_ == object; });
  // This frees the object, and t with it; nothing may touch either afterwards.
  owned_.erase(object);
}

void Scene::DestroyComponentNow(Component* c) {
  GameObject* object = c->gameObject_;
  if (c->enabledCalled_) CallDisable(c);
  engine_.routines().StopAll(c);
  engine_.invoker().Cancel(c);
  if (c->awoken_) c->OnDestroy();
  Unlist(c);
  std::erase(pendingAwake_, c);
  auto& list = object->components_;
  auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
  // Done last, since c may not outlive its entry in the object's list.
  if (it != list.end()) list.erase(it);
}

// In registration order, over the components not started yet only; those that cannot start yet
// (disabled, inactive, awaiting Awake) stay for the next call.
void Scene::RunStarts() {
  const size_t count = pendingStart_.entries.size();
  // Components added by a Start lie beyond count and wait for the next call. The second bound is
  // needed because a DestroyImmediate inside Start compacts the list and can make it shorter.
  for (size_t i = 0; i < count && i < pendingStart_.entries.size(); ++i) {
    Component* c = pendingStart_.entries[i].component;
    if (!c || c->destroying_ || !c->awoken_ || !c->enabled_ || !c->gameObject_->activeInHierarchy_) continue;
    pendingStart_.RemoveAt(i);  // before Start, which may add components (and move the list)
    c->started_ = true;
    c->Start();
  }
  pendingStart_.Compact();
}

// Calls one hook in registration order. Components marked for destruction are not filtered out, so
// they still get their hooks until ProcessDestroys runs.
void Scene::CallRunning(void (Component::*hook)()) {
  const size_t count = components_.entries.size();
  for (size_t i = 0; i < count && i < components_.entries.size(); ++i) {
    Component* c = components_.entries[i].component;
    if (c && c->started_ && c->enabled_ && c->gameObject_->activeInHierarchy_) (c->*hook)();
  }
}

void Scene::FixedUpdateAll() {
  CallRunning(&Component::FixedUpdate);
}

void Scene::UpdateAll() {
  CallRunning(&Component::Update);
}

void Scene::LateUpdateAll() {
  CallRunning(&Component::LateUpdate);
}

void Scene::ProcessDestroys() {
  const double now = engine_.time().time;
  if (!timedDestroy_.empty()) {
    std::vector<Timed> due;
    // Due entries are moved out first, and the small tolerance absorbs rounding in the summed
    // frame time.
    std::erase_if(timedDestroy_, [&](Timed& t) {
      if (t.when > now + 1e-6) return false;
      due.push_back(t);
      return true;
    });
    for (Timed& t : due) {
      // Without a delay, Destroy only queues, so these items are handled by the loop below in the
      // same pass.
      if (t.object) Destroy(t.object.get());
      if (t.component) Destroy(t.component.get());
    }
  }
  // OnDestroy may destroy more objects; they go in the same pass.
  while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
    std::vector<Ref<Component>> comps;
    // Swapping leaves an empty queue for whatever OnDestroy adds; the outer loop then goes round
    // again.
    comps.swap(pendingComponentDestroy_);
    for (auto& c : comps)
      if (c) DestroyComponentNow(c.get());
    std::vector<Ref<GameObject>> objects;
    objects.swap(pendingDestroy_);
    // The Ref test skips objects that went with a parent or an earlier entry.
    for (auto& o : objects)
      if (o) DestroyNow(o.get());
  }
  CompactLists();
}

GameObject* Scene::Find(std::string_view nameOrPath) const {
  if (nameOrPath.find('/') != std::string_view::npos) {
    std::string_view path = nameOrPath;
    // "/Canvas/Lifebars" and "Canvas/Lifebars" both give the root name "Canvas" and the rest
    // "Lifebars".
    if (path.front() == '/') path.remove_prefix(1);
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (Transform* root : RootTransforms()) {
      // Roots may share a name, so the search goes on until one of them leads to an active match.
      if (root->gameObject()->name != rootName) continue;
      if (Transform* t = root->Find(rest))
        if (t->gameObject()->activeInHierarchy()) return t->gameObject();
    }
    return nullptr;
  }
  const auto& roots = RootTransforms();
  // Pushed in reverse so that the first root is popped first; the walk visits parents before
  // children and siblings in order.
  std::vector<Transform*> stack(roots.rbegin(), roots.rend());
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    GameObject* g = t->gameObject();
    // Skipping the object drops its subtree as well, so every object reached has only active
    // ancestors and its own flag is enough.
    if (!g->activeSelf()) continue;
    if (g->name == nameOrPath) return g;
    for (auto it = t->children_.rbegin(); it != t->children_.rend(); ++it) stack.push_back(*it);
  }
  return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
  auto all = FindGameObjectsWithTag(tag);
  // The first match in hierarchy order, at the cost of collecting them all.
  return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  const auto& roots = RootTransforms();
  std::vector<Transform*> stack(roots.rbegin(), roots.rend());
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    GameObject* g = t->gameObject();
    if (!g->activeSelf()) continue;
    // Unlike Find, the walk continues below a match, so tagged children of a tagged object are
    // returned too.
    if (g->tag == tag) out.push_back(g);
    for (auto it = t->children_.rbegin(); it != t->children_.rend(); ++it) stack.push_back(*it);
  }
  return out;
}

}  // namespace qf
