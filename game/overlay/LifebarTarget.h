#pragma once
// What a lifebar reads of the character it belongs to. The character core implements it: the
// lifebar itself only follows a node, and the fills are drawn from these values.

namespace qf {
class GameObject;
}

namespace game {

class LifebarTarget {
 public:
  virtual ~LifebarTarget() = default;
  // The character's node; the lifebar follows it and removes itself once it is gone.
  virtual qf::GameObject* lifebarTargetObject() = 0;
  // Height above the character's position at which its bar floats.
  virtual float characterHeight() const = 0;
  virtual float HP() const = 0;
  virtual float mixHP() const = 0;
  virtual float balance() const = 0;
  virtual float mixBalance() const = 0;
};

}  // namespace game
