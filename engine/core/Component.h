#pragma once
// Behaviour attached to a game object. The scene calls the lifecycle hooks in a fixed order:
// Awake once when the object is first active, OnEnable/OnDisable when the component becomes
// (in)active, Start once before its first FixedUpdate or Update, then the per-frame hooks, and
// OnDestroy when it is destroyed at the end of a frame.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace qf {

class GameObject;
class Transform;
class FieldVisitor;
class Collider;
struct Collision;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  bool isActiveAndEnabled() const;
  // Marked for destruction at the end of this frame (or already gone).
  bool IsDestroying() const { return destroying_; }

  // Lifecycle.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Contacts, delivered after each physics step. The default hooks do nothing and note that
  // the component's class does not handle them, so that the physics world stops delivering them
  // to it (a step has thousands of contacts); an override never calls the default.
  enum ContactHook : std::uint8_t {
    kTriggerEnter = 1,
    kTriggerStay = 2,
    kTriggerExit = 4,
    kCollisionEnter = 8,
    kCollisionStay = 16,
    kCollisionExit = 32,
  };
  virtual void OnTriggerEnter(Collider* /*other*/) { unusedContactHooks_ |= kTriggerEnter; }
  virtual void OnTriggerStay(Collider* /*other*/) { unusedContactHooks_ |= kTriggerStay; }
  virtual void OnTriggerExit(Collider* /*other*/) { unusedContactHooks_ |= kTriggerExit; }
  virtual void OnCollisionEnter(const Collision& /*collision*/) { unusedContactHooks_ |= kCollisionEnter; }
  virtual void OnCollisionStay(const Collision& /*collision*/) { unusedContactHooks_ |= kCollisionStay; }
  virtual void OnCollisionExit(const Collision& /*collision*/) { unusedContactHooks_ |= kCollisionExit; }
  // False once the default of that hook has run: the class does not handle it.
  bool HandlesContactHook(ContactHook hook) const { return (unusedContactHooks_ & hook) == 0; }

  // Configurable fields, for templates and inspection. Derived classes call their base first.
  virtual void Fields(FieldVisitor& /*v*/) {}

  // Timed routines bound to this component: stopped when it is destroyed or its object is
  // deactivated. Starting on an inactive object logs a warning and returns an empty handle.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Delayed calls bound to this component, cancelled when it is destroyed.
  void Invoke(float seconds, std::function<void()> fn, std::string name = {});
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;

  template <class T>
  T* GetComponent() const;

  // The dense id of this component's concrete class (engine/core/ComponentType.h).
  std::uint32_t classId() const;

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable delivered and no OnDisable since
  bool destroying_ = false;
  std::uint8_t unusedContactHooks_ = 0;
  static constexpr std::uint32_t kNoClassId = 0xffffffffu;
  mutable std::uint32_t classId_ = kNoClassId;
  std::uint64_t order_ = 0;  // when the scene registered it: the order of the scene's lists
};

}  // namespace qf
