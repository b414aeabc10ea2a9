#pragma once
// The one scene: owns every game object, runs their lifecycle and defers destruction to the end
// of the frame (or to a later time).

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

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
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Transform* root : RootTransforms())
      for (T* t : root->gameObject()->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
  }
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (Transform* root : RootTransforms())
      if (T* t = root->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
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
  std::vector<Component*> components_;
  std::unordered_set<Component*> removed_;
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
