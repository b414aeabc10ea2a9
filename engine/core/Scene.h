#pragma once
// The one scene: owns every game object, runs their lifecycle and defers destruction to the end
// of the frame (or to a later time).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/ComponentList.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"

namespace qf {

class Engine;

class Scene {
 public:
  explicit Scene(Engine& engine);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine& engine() const { return engine_; }

  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  // Marks the object (and its children) for destruction at the end of the frame, or after delay
  // seconds of game time.
  void Destroy(GameObject* object, float delaySeconds = 0.0f);
  void Destroy(Component* component, float delaySeconds = 0.0f);
  // Destroys at once. Not for use while the frame loop iterates components.
  void DestroyImmediate(GameObject* object);
  void DestroyAll();

  const std::vector<Transform*>& RootTransforms() const {
    CompactRoots();
    return roots_;
  }
  std::vector<GameObject*> Roots() const;
  size_t ObjectCount() const { return owned_.size(); }

  // By name among active objects, or by path from a root ("Canvas/Lifebars").
  GameObject* Find(std::string_view nameOrPath) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  // Components that are a T, in the order they were added to the scene (on objects active in the
  // hierarchy unless includeInactive). The scene keeps a list per asked-for type, so these cost
  // what they return, not the size of the scene.
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    ForEachOfType<T>([&out](T& t) { out.push_back(&t); }, includeInactive);
    return out;
  }
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    const ComponentList& list = ListOf<T>();
    for (const ComponentList::Entry& e : list.entries)
      if (e.component && (includeInactive || e.component->gameObject()->activeInHierarchy()))
        return ComponentCast<T>(e.component);
    return nullptr;
  }
  // Calls fn(T&) on each of them without making a list. Components added meanwhile wait for the
  // next call.
  template <class T, class F>
  void ForEachOfType(F&& fn, bool includeInactive = false) const {
    const ComponentList& list = ListOf<T>();
    const size_t count = list.entries.size();
    // (A DestroyImmediate in fn closes holes and shortens the list.)
    for (size_t i = 0; i < count && i < list.entries.size(); ++i) {
      Component* c = list.entries[i].component;
      if (c && (includeInactive || c->gameObject()->activeInHierarchy())) fn(*ComponentCast<T>(c));
    }
  }

  // While an instantiation is open, Awake and OnEnable wait until the whole tree exists and its
  // fields are bound.
  void BeginInstantiate() { ++instantiating_; }
  void EndInstantiate();

  // Frame loop entry points (called by Engine).
  void RunStarts();
  void FixedUpdateAll();
  void UpdateAll();
  void LateUpdateAll();
  void ProcessDestroys();

 private:
  friend class GameObject;
  friend class Transform;
  friend class Component;

  void AddRoot(Transform* t);
  // Removing a root leaves a hole that is closed on the next look at the roots, so that destroying
  // many roots in one frame does not shift the list once per object.
  void RemoveRoot(Transform* t);
  void CompactRoots() const;
  void MoveRoot(Transform* t, int index);
  void RegisterComponent(Component* c);
  // Takes a released component off every list.
  void Unlist(Component* c);
  void CompactLists();
  template <class T>
  const ComponentList& ListOf() const {
    const std::uint32_t id = ComponentQueryId<T>();
    if (id < typeLists_.size() && typeLists_[id]) return typeLists_[id]->list;
    return MakeTypeList(id, &IsA<T>);
  }
  const ComponentList& MakeTypeList(std::uint32_t id, bool (*matches)(const Component&)) const;
  // FixedUpdate, Update or LateUpdate of every started, enabled component on an active object.
  void CallRunning(void (Component::*hook)());
  // Recomputes activeInHierarchy below and at the object after its own flag or parent changed.
  static void RefreshActive(GameObject& object);
  void Activate(Component* c);
  void OnActivationMaybeChanged(GameObject& object, bool wasActive);
  void ActivateTree(GameObject& object);
  void DeactivateTree(GameObject& object);
  void MarkDestroying(GameObject& object);
  void DestroyNow(GameObject* object);
  void DestroyComponentNow(Component* c);
  void Release(GameObject* object);
  void CallEnable(Component* c);
  void CallDisable(Component* c);

  Engine& engine_;
  std::unordered_map<GameObject*, std::unique_ptr<GameObject>> owned_;
  mutable std::vector<Transform*> roots_;
  mutable size_t vacantRoots_ = 0;
  struct TypeList {
    bool (*matches)(const Component&);
    ComponentList list;
  };
  ComponentList components_;    // every component
  ComponentList pendingStart_;  // those whose Start has not run
  // One list per asked-for type (by ComponentQueryId), made on the first question.
  mutable std::vector<std::unique_ptr<TypeList>> typeLists_;
  std::uint64_t nextOrder_ = 0;
  std::vector<Component*> pendingAwake_;
  std::vector<Ref<GameObject>> pendingDestroy_;
  std::vector<Ref<Component>> pendingComponentDestroy_;
  struct Timed {
    double when;
    Ref<GameObject> object;
    Ref<Component> component;
  };
  std::vector<Timed> timedDestroy_;
  int instantiating_ = 0;
  bool tearingDown_ = false;
};

}  // namespace qf
