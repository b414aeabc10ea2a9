#pragma once
// A component that exists once in the scene and creates its own scene object on first use.
// Instance() destroys any scene object that already carries a T but was not created here (a stray
// copy, e.g. placed by a template), then creates an object named after the type ("GM") with a T.
// The component is added while the object is inactive and registered before the object is
// activated, so T's own Awake may already use Instance(). The reference is a qf::Ref: once the
// scene (or the object) is gone, the next Instance() creates a new one.

#include <mutex>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/core/TypeDisplayName.h"

namespace game {

template <class T>
class SceneSingleton : public qf::Component {
 public:
  static T* Instance();
  // The instance if one exists, without creating it.
  static T* Existing() { return instance.get(); }

 private:
  static inline qf::Ref<T> instance;
  static inline std::mutex syncRoot;
};

template <class T>
T* SceneSingleton<T>::Instance() {
  if (T* existing = instance.get()) return existing;
  std::lock_guard<std::mutex> lock(syncRoot);
  if (T* existing = instance.get()) return existing;

  qf::Scene& scene = qf::Engine::Current().scene();
  for (T* stray : scene.template FindObjectsOfType<T>(true)) {
    qf::GameObject* object = stray->gameObject();
    if (object->IsDestroying()) continue;
    // Inactive at once so it takes no further part in this frame; removed at the end of it.
    object->SetActive(false);
    scene.Destroy(object);
  }
  qf::GameObject* object = scene.CreateObject(DemangledTypeName(typeid(T)));
  object->SetActive(false);
  T* created = object->template AddComponent<T>();
  instance = qf::Ref<T>(created);
  // There is one scene for the whole game, so surviving scene changes needs nothing further.
  object->SetActive(true);
  return created;
}

}  // namespace game
