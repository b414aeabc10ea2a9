#pragma once
// A perspective camera on its object: it looks along the object's forward (+z) with its up.
// Screen space is in pixels with the origin at the bottom left and y up, the space of touches and
// of the UI. The renderer tells each camera the size of the screen it draws to.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace qf {

class Scene;

struct Ray {
  Vec3 origin{0.0f};
  Vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 500.0f;
  Vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};  // viewport: x, y, width, height as fractions of the screen
  Vec4 backgroundColor{0.937f, 0.902f, 0.824f, 1.0f};
  bool clearColor = true;
  int depth = 0;  // cameras draw in increasing depth

  void SetScreenSize(int width, int height);
  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  // The viewport in pixels: x, y, width, height.
  Vec4 pixelRect() const;
  float aspect() const;

  // World to eye space of OpenGL (looking down -z); the engine's axes are mirrored on the way.
  Mat4 viewMatrix() const;
  Mat4 projectionMatrix() const;
  Mat4 viewProjectionMatrix() const { return projectionMatrix() * viewMatrix(); }

  // x, y in screen pixels; z is the distance in front of the camera along its forward (negative
  // behind it).
  Vec3 WorldToScreenPoint(const Vec3& world) const;
  // x, y in [0, 1] across the viewport; z as above.
  Vec3 WorldToViewportPoint(const Vec3& world) const;
  // The point at screen position x, y and distance z in front of the camera.
  Vec3 ScreenToWorldPoint(const Vec3& screen) const;
  // From the near plane through a screen point.
  Ray ScreenPointToRay(const Vec2& screen) const;

  // The scene's main camera: the enabled camera on an object tagged "MainCamera", else the first
  // enabled camera (in the order cameras were added, on active objects); null when there is none.
  static Camera* Main(const Scene& scene);
  static Camera* Main();

  void Fields(FieldVisitor& v) override;

 private:
  int screenWidth_ = 1280;
  int screenHeight_ = 720;
};

}  // namespace qf
