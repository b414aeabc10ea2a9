#pragma once
// Draws a fighter of the game: builds its bone figure (BoneFigure) in the template's colours and
// size when it awakes, hangs the template's attachments on their bones (a weapon's hand, a foot's
// kick site) keeping their local placement, and copies the animator's sampled pose into the
// figure every frame so that the clips' moves are seen.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace qf {
class GameObject;
}

namespace game {

class FighterFigure : public qf::Component {
 public:
  qf::Vec4 robe{0.93f, 0.91f, 0.86f, 1.0f};
  qf::Vec4 accent{0.72f, 0.196f, 0.165f, 1.0f};
  qf::Vec4 hair{0.118f, 0.106f, 0.094f, 1.0f};
  // The figure's own blade; without it the Sword bone is still there, a hand for the weapon
  // objects of templates, which bring their own blades.
  bool sword = false;
  float scale = 1.0f;
  // attachObjects[i] is hung on the bone attachBones[i].
  std::vector<std::string> attachBones;
  std::vector<qf::Ref<qf::GameObject>> attachObjects;

  // Builds the figure before the figure would build itself in its default colours.
  void Awake() override;
  void LateUpdate() override;
  void Fields(qf::FieldVisitor& v) override;
};

}  // namespace game
