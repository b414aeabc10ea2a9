/*
 * Passes changes of activity and new components on to the scene that holds the object.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"

namespace qf {

GameObject::GameObject(Scene& scene, std::string objectName)
    : name(std::move(objectName)), scene_(&scene), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  // Read before RefreshActive updates the cached state, so the scene can compare old and new.
  const bool wasActive = activeInHierarchy_;
  activeSelf_ = value;
  Scene::RefreshActive(*this);
  scene_->OnActivationMaybeChanged(*this, wasActive);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  Component* c = component.get();
  // Owner and list entry are in place before the scene hears of the component.
  c->gameObject_ = this;
  components_.push_back(std::move(component));
  scene_->RegisterComponent(c);
  return c;
}

}  // namespace qf
