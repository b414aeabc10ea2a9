#pragma once
// A plain lazily created instance, made with T's parameterless constructor on first use and kept
// for the rest of the process.

#include <atomic>
#include <memory>
#include <mutex>

namespace game {

template <class T>
class Singleton {
 public:
  static T& Instance() {
    if (T* existing = _instance.load(std::memory_order_acquire)) return *existing;
    std::lock_guard<std::mutex> lock(syncRoot);
    if (T* existing = _instance.load(std::memory_order_relaxed)) return *existing;
    static std::unique_ptr<T> owner;
    owner = std::make_unique<T>();
    _instance.store(owner.get(), std::memory_order_release);
    return *owner;
  }

 protected:
  Singleton() = default;

 private:
  static inline std::atomic<T*> _instance{nullptr};
  static inline std::mutex syncRoot;
};

}  // namespace game
