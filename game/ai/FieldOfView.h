#pragma once
// The field-of-view scan of the detection tasks. A fan of viewAngleStep + 1 rays spans viewAngle
// degrees centred on the owner's forward, starting at the left edge (forward turned by
// -viewAngle / 2 about the vertical) and turning by viewAngle / viewAngleStep each; the rays leave
// from 0.2 × the owner's height above its feet, rise by the same amount over their length and reach
// viewRadius. They are cast against the layers "Ground" and "Player" only (trigger volumes do not
// block the view), so walls hide a fighter and other enemies never do. The rays are cast against the
// world as the last physics step left it (sight may lag one step behind), and none is cast while
// nothing on the layer "Player" stands within viewRadius.
//
// A ray whose first hit is tagged "Player" ends the scan: the player is found. A ray that first hits
// a fighter tagged "Friend" remembers it; with no player in view, the remembered friend farthest from
// the owner on the ground plane is found (the first seen on a tie). What is found becomes the owner's
// opponent.

namespace qf {
class GameObject;
}

namespace game {

class EnemyC;

namespace bt {

struct FieldOfView {
  float viewRadius = 0.0f;
  int viewAngleStep = 0;  // rays - 1; 0 casts the one ray along the left edge, below 0 none
  float viewAngle = 0.0f;
};

// The object found, null when none; a found object becomes owner.opponent.
qf::GameObject* ScanFieldOfView(EnemyC& owner, const FieldOfView& view);

}  // namespace bt
}  // namespace game
