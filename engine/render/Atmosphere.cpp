/*
 * Lends a scene this component's ambient light, fog and background colour while it is enabled.
 * OnEnable copies the current values into replaced_ before overwriting them, and OnDisable writes
 * them back. Fields are applied only in OnEnable, so a later change to them does not show until
 * the component is enabled again.
 */
#include "engine/render/Atmosphere.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace qf {

void Atmosphere::OnEnable() {
  Scene& scene = gameObject()->scene();
  Renderer* renderer = scene.engine().FindService<Renderer>();
  Camera* camera = Camera::Main(scene);
  // Without a renderer only the cameras are changed.
  if (renderer) {
    RenderSettings& s = renderer->settings();
    replaced_.ambient = s.ambient;
    replaced_.fog = s.fog;
    replaced_.fogColor = s.fogColor;
    replaced_.fogStart = s.fogStart;
    replaced_.fogEnd = s.fogEnd;
    s.ambient = ambient;
    s.fog = true;
    s.fogColor = fogColor;
    s.fogStart = fogStart;
    s.fogEnd = fogEnd;
  }
  // With no main camera there is no old colour to save, so the new sky is stored.
  replaced_.sky = camera ? camera->backgroundColor : sky;
  for (Camera* c : scene.FindObjectsOfType<Camera>()) c->backgroundColor = sky;
  applied_ = true;
}

void Atmosphere::OnDisable() {
  // Without a matching OnEnable, replaced_ holds only its defaults, which must not reach the
  // renderer.
  if (!applied_) return;
  applied_ = false;
  Scene& scene = gameObject()->scene();
  if (Renderer* renderer = scene.engine().FindService<Renderer>()) {
    RenderSettings& s = renderer->settings();
    s.ambient = replaced_.ambient;
    s.fog = replaced_.fog;
    s.fogColor = replaced_.fogColor;
    s.fogStart = replaced_.fogStart;
    s.fogEnd = replaced_.fogEnd;
  }
  for (Camera* c : scene.FindObjectsOfType<Camera>()) c->backgroundColor = replaced_.sky;
}

void Atmosphere::Fields(FieldVisitor& v) {
  v("ambient", ambient);
  v("fogColor", fogColor);
  v("fogStart", fogStart);
  v("fogEnd", fogEnd);
  v("sky", sky);
}

}  // namespace qf
