#pragma once
// What the game's behaviour-tree tasks share: distances on the ground plane, turning on the ground
// plane, and the fighter's navigation agent and gravity, which the movement tasks switch.

#include "engine/core/Math.h"

namespace qf {
class GameObject;
class Transform;
}  // namespace qf

namespace game {

class Character;

namespace bt {

// The distance between two points in the ground plane (x, z).
float GroundDistance(const qf::Vec3& a, const qf::Vec3& b);
// Turns about the vertical to face a point at the transform's own height; a point straight above
// or below gives no direction and leaves the facing as it is.
void FaceOnGround(qf::Transform& transform, const qf::Vec3& point);
// The bearing of a point around a centre in degrees, measured from +z towards +x, in (-180, 180].
float BearingDegrees(const qf::Vec3& centre, const qf::Vec3& point);

// The fighter's navigation agent switched on or off (nothing without one).
void SetAgentEnabled(Character& character, bool enabled);
// Agent velocity zero (when it is on a mesh), then the agent off.
void StopAgent(Character& character);
// The fighter's physics body falls or not (nothing without one).
void SetGravity(Character& character, bool on);
// Asks the fighter's agent for a path to the point; false without an agent that is on.
bool SetDestination(Character& character, const qf::Vec3& point);

}  // namespace bt
}  // namespace game
