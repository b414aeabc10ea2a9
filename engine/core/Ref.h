#pragma once
// Weak references between scene objects. A Ref tests false once its target is destroyed, so no
// object keeps a dangling pointer to another across frames.

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

namespace qf {

// Shared between an object and every Ref to it; outlives the object.
struct LifeToken {
  std::uint64_t id = 0;
  bool alive = true;
};

// Base of everything a Ref can point at (game objects and components).
class Object {
 public:
  Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  std::uint64_t InstanceId() const { return token_->id; }
  const std::shared_ptr<LifeToken>& Token() const { return token_; }

 private:
  std::shared_ptr<LifeToken> token_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : ptr_(target) {
    if (target) token_ = static_cast<const Object*>(target)->Token();
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : token_(other.token_), ptr_(other.ptr_) {}

  explicit operator bool() const { return token_ && token_->alive; }
  T* get() const { return (token_ && token_->alive) ? ptr_ : nullptr; }
  T* operator->() const {
    assert(token_ && token_->alive && "dereferencing a Ref whose target is gone");
    return ptr_;
  }
  T& operator*() const { return *operator->(); }

  // Identity of the target, stable after it is destroyed (0 for an empty Ref).
  std::uint64_t id() const { return token_ ? token_->id : 0; }
  void reset() {
    token_.reset();
    ptr_ = nullptr;
  }

  template <class U>
  Ref<U> Cast() const {
    return Ref<U>(dynamic_cast<U*>(get()));
  }

  // Two Refs are equal when they name the same target, alive or not; a dead Ref equals nullptr.
  template <class U>
  bool operator==(const Ref<U>& other) const {
    return id() == other.id();
  }
  bool operator==(std::nullptr_t) const { return !*this; }
  bool operator==(const T* p) const { return get() == p; }
  bool operator<(const Ref& other) const { return id() < other.id(); }

 private:
  template <class U>
  friend class Ref;
  std::shared_ptr<LifeToken> token_;
  T* ptr_ = nullptr;
};

}  // namespace qf

template <class T>
struct std::hash<qf::Ref<T>> {
  std::size_t operator()(const qf::Ref<T>& r) const noexcept { return std::hash<std::uint64_t>{}(r.id()); }
};
