#pragma once
// A fighter made of primitives on a bone hierarchy, posed by rotating its bones (the animator's
// sampled pose is copied in each frame).
//
// Bones: Hips → Spine → Head; Spine → LeftArm → LeftForearm and RightArm → RightForearm → Sword;
// Hips → LeftThigh → LeftShin and RightThigh → RightShin. The figure faces +z with its left side
// towards -x, about 1.8 units tall with its feet on the object's origin. In the rest pose (every
// bone rotation the identity) it stands upright, arms hanging along the body, the sword held
// in the right hand pointing forward. A bone's rotation is local: about its joint, in its
// parent's axes.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace qf {

struct FigureStyle {
  Vec4 body{0.93f, 0.91f, 0.86f, 1.0f};      // robe
  Vec4 accent{0.72f, 0.196f, 0.165f, 1.0f};  // sash and sleeves
  Vec4 skin{0.87f, 0.76f, 0.64f, 1.0f};
  Vec4 hair{0.118f, 0.106f, 0.094f, 1.0f};
  Vec4 blade{0.80f, 0.82f, 0.84f, 1.0f};
  bool sword = true;        // the Sword bone (a hand for the blade)
  bool swordShapes = true;  // the figure's own blade, guard and grip on it (off: a weapon object brings its own)
  float scale = 1.0f;
};

class BoneFigure : public Component {
 public:
  // The bone names, parents before children.
  static const std::vector<std::string>& BoneNames();

  // Creates the bones and their shapes as children of this object (once; again rebuilds).
  void Build(const FigureStyle& style = {});
  bool built() const { return !bones_.empty(); }

  // The bone's transform, or null for an unknown name or before Build.
  Transform* Bone(std::string_view name) const;
  // Sets a bone's local rotation; false for an unknown bone.
  bool SetBoneRotation(std::string_view name, const Quat& localRotation);
  // Sets every named bone of a pose; bones it does not name keep their rotation.
  void SetPose(const std::map<std::string, Quat>& pose);
  void ResetPose();

  void Awake() override;

 private:
  std::map<std::string, Ref<GameObject>, std::less<>> bones_;
};

}  // namespace qf
