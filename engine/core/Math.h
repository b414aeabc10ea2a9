#pragma once
// Vector maths for the whole engine. The world is y-up with +z forward and +x right; Euler angles
// are in degrees and apply z, then x, then y (roll, pitch, yaw), so a yaw of 90 turns +z into +x.

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace qf {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};

inline Quat IdentityQuat() { return Quat(1.0f, 0.0f, 0.0f, 0.0f); }

// Rotation from Euler angles in degrees (applied z, x, y).
Quat EulerDegrees(const Vec3& degrees);
inline Quat EulerDegrees(float x, float y, float z) { return EulerDegrees(Vec3(x, y, z)); }
// Euler angles in degrees, each in [0, 360), of a rotation.
Vec3 ToEulerDegrees(const Quat& q);
// Rotation whose forward (+z) points along direction, keeping up as close to `up` as possible.
Quat LookRotation(const Vec3& direction, const Vec3& up = kUp);
// Angle in degrees between two directions.
float AngleDegrees(const Vec3& a, const Vec3& b);
// Wraps an angle in degrees into [0, 360).
float Repeat360(float degrees);

}  // namespace qf
