#pragma once
// Draws the dog of a rescue: a body of primitives on its own bones (Body, Head, Tail and four
// legs, facing +z, about 0.75 tall at the back with its paws on the object's origin), built when
// the component awakes in the template's coat colours, and posed every frame from the animator's
// sampled pose, as a fighter's figure is.

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace qf {
class GameObject;
}

namespace game {

class DogFigure : public qf::Component {
 public:
  qf::Vec4 coat{0.62f, 0.45f, 0.27f, 1.0f};
  qf::Vec4 patch{0.93f, 0.9f, 0.84f, 1.0f};  // muzzle, chest and paws

  // The bones, parents first.
  static const std::vector<std::string>& BoneNames();
  // A bone's object, or null for an unknown name or before the figure is built.
  qf::GameObject* Bone(const std::string& name) const;

  void Awake() override;
  void LateUpdate() override;
  void Fields(qf::FieldVisitor& v) override;

 private:
  std::map<std::string, qf::Ref<qf::GameObject>> bones_;
};

}  // namespace game
