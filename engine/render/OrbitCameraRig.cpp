/*
 * Turns summed axis input into a camera placement. Advance applies the input to yaw and pitch,
 * moves the pivot towards its target and lets Place set the transform. Snap skips the smoothing
 * and leaves waiting input for the next Advance.
 */
#include "engine/render/OrbitCameraRig.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace qf {

void OrbitCameraRig::AddInput(float horizontal, float vertical) {
  horizontalAxis_ += horizontal;
  verticalAxis_ += vertical;
}

Vec3 OrbitCameraRig::TargetPivot() const {
  if (followTarget) return followTarget->transform().position() + targetOffset;
  if (lookAtTarget) return lookAtTarget->transform().position() + targetOffset;
  return pivot_;
}

void OrbitCameraRig::Place() {
  const Quat orbit = EulerDegrees(pitch, yaw, 0.0f);
  Transform& t = transform();
  t.SetPosition(pivot_ - orbit * kForward * distance);
  const Vec3 look = lookAtTarget ? lookAtTarget->transform().position() + targetOffset : pivot_;
  // A camera standing on its look point has no direction to look along, so it takes the orbit's
  // rotation instead.
  if (glm::length(look - t.position()) > 1e-5f) {
    t.LookAt(look);
  } else {
    t.SetRotation(orbit);
  }
}

void OrbitCameraRig::Snap() {
  pivot_ = TargetPivot();
  placed_ = true;
  Place();
}

void OrbitCameraRig::Advance(float deltaTime) {
  yaw = Repeat360(yaw + horizontalAxis_ * horizontalSpeed);
  pitch = glm::clamp(pitch + verticalAxis_ * verticalSpeed, minPitch, maxPitch);
  horizontalAxis_ = verticalAxis_ = 0.0f;
  distance = glm::clamp(distance, minDistance, maxDistance);
  const Vec3 target = TargetPivot();
  // The first advance jumps to the target, so the camera does not glide in from the origin.
  if (!placed_ || followSharpness <= 0.0f) {
    pivot_ = target;
    placed_ = true;
  } else {
    // Frame-rate independent exponential catch-up.
    const float k = 1.0f - std::exp(-followSharpness * std::max(0.0f, deltaTime));
    // With a sharpness of 10 and a step of 0.1 seconds, k is about 0.63 of the remaining way.
    pivot_ += (target - pivot_) * k;
  }
  Place();
}

void OrbitCameraRig::Fields(FieldVisitor& v) {
  v("followTarget", followTarget);
  v("lookAtTarget", lookAtTarget);
  v("targetOffset", targetOffset);
  v("distance", distance);
  v("minDistance", minDistance);
  v("maxDistance", maxDistance);
  v("yaw", yaw);
  v("pitch", pitch);
  v("minPitch", minPitch);
  v("maxPitch", maxPitch);
  v("horizontalSpeed", horizontalSpeed);
  v("verticalSpeed", verticalSpeed);
  v("followSharpness", followSharpness);
}

}  // namespace qf
