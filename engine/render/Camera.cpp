/*
 * Builds a camera's matrices from its transform, lens and viewport, and converts points between
 * world, viewport and pixels. The forward conversions go from world through clip space to the
 * viewport and then to pixels. The reverse ones invert the same matrices to get a ray, and
 * ScreenToWorldPoint measures its depth along that ray. Pixel results match the real screen once
 * SetScreenSize has been given its size.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace qf {

// A zero or negative size, as of a minimised window, is ignored and the last good one stays.
void Camera::SetScreenSize(int width, int height) {
  if (width > 0 && height > 0) {
    screenWidth_ = width;
    screenHeight_ = height;
  }
}

Vec4 Camera::pixelRect() const {
  const float w = static_cast<float>(screenWidth_), h = static_cast<float>(screenHeight_);
  return Vec4(rect.x * w, rect.y * h, rect.z * w, rect.w * h);
}

// A viewport without height gives 1 instead of a division by zero; the full rect at 1280 x 720
// gives 1.78.
float Camera::aspect() const {
  const Vec4 r = pixelRect();
  return r.w > 0.0f ? r.z / r.w : 1.0f;
}

Mat4 Camera::viewMatrix() const {
  const Transform& t = transform();
  // Position and rotation only: the object's scale does not reach the view.
  const Mat4 cameraToWorld = glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  // Camera axes are x right, y up, z forward; OpenGL's eye space looks down -z.
  return glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(cameraToWorld);
}

Mat4 Camera::projectionMatrix() const {
  return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
  const Vec4 clip = viewProjectionMatrix() * Vec4(world, 1.0f);
  const float distance = glm::dot(world - transform().position(), transform().forward());
  // A point in the camera's own plane has w = 0 and no projection, so it reports the viewport's
  // centre.
  if (std::abs(clip.w) < 1e-12f) return Vec3(0.5f, 0.5f, distance);
  const Vec3 ndc = Vec3(clip) / clip.w;
  return Vec3(ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, distance);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
  const Vec3 v = WorldToViewportPoint(world);
  const Vec4 r = pixelRect();
  return Vec3(r.x + v.x * r.z, r.y + v.y * r.w, v.z);
}

Ray Camera::ScreenPointToRay(const Vec2& screen) const {
  const Vec4 r = pixelRect();
  // Pixels to -1..1 across the viewport: x = 960 in a full 1280 wide one gives 0.5.
  const Vec2 ndc((screen.x - r.x) / r.z * 2.0f - 1.0f, (screen.y - r.y) / r.w * 2.0f - 1.0f);
  const Mat4 inverse = glm::inverse(viewProjectionMatrix());
  // Depths -1 and 1 are OpenGL's near and far planes; the inverse leaves homogeneous points, hence
  // the division by w.
  Vec4 nearPoint = inverse * Vec4(ndc, -1.0f, 1.0f);
  Vec4 farPoint = inverse * Vec4(ndc, 1.0f, 1.0f);
  nearPoint /= nearPoint.w;
  farPoint /= farPoint.w;
  return Ray{Vec3(nearPoint), glm::normalize(Vec3(farPoint - nearPoint))};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
  const Ray ray = ScreenPointToRay(Vec2(screen));
  // The ray leaves from the near plane; z counts from the camera along its forward.
  const Vec3 forward = transform().forward();
  const float along = glm::dot(ray.direction, forward);
  const Vec3 eye = transform().position();
  // Dividing by the cosine turns depth along forward into length along the ray: depth 10 at cosine
  // 0.8 is 12.5 units.
  return eye + ray.direction * (screen.z / std::max(along, 1e-6f));
}

// The scene's list of cameras, not a walk of the scene: cheap enough for every life bar to ask each
// frame.
Camera* Camera::Main(const Scene& scene) {
  Camera* first = nullptr;
  Camera* tagged = nullptr;
  scene.ForEachOfType<Camera>([&](Camera& c) {
    // The visit cannot be stopped, so once a tagged camera is found the rest are skipped here.
    if (tagged || !c.enabled()) return;
    if (c.gameObject()->CompareTag("MainCamera")) tagged = &c;
    if (!first) first = &c;
  });
  return tagged ? tagged : first;
}

Camera* Camera::Main() {
  return Engine::HasCurrent() ? Main(Engine::Current().scene()) : nullptr;
}

void Camera::Fields(FieldVisitor& v) {
  v("fieldOfView", fieldOfView);
  v("nearClipPlane", nearClipPlane);
  v("farClipPlane", farClipPlane);
  v("rect", rect);
  v("backgroundColor", backgroundColor);
  v("clearColor", clearColor);
  v("depth", depth);
}

}  // namespace qf
