/*
 * Keeps a list of particles that Emit fills and Simulate ages, moves and removes, and turns the
 * list into camera-facing quads on request. Simulate also feeds Emit from the continuous rate and
 * can destroy the object at the end. BuildGeometry changes no particle, so it can run once for
 * each camera.
 */
#include "engine/render/ParticleEmitter.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace qf {

// The seed comes from the instance id, so emitters do not all repeat one sequence; Seed replaces
// it.
ParticleEmitter::ParticleEmitter() : random_(static_cast<std::uint32_t>(InstanceId() * 2654435761u + 1u)) {
  material = MakeUnlitMaterial(Vec4(1.0f));
  material->texture = SoftDiscTexture();
}

// The standard distribution needs a <= b, so an empty or reversed range gives a.
float ParticleEmitter::Uniform(float a, float b) {
  if (b <= a) return a;
  return std::uniform_real_distribution<float>(a, b)(random_);
}

void ParticleEmitter::Start() {
  if (burstOnStart > 0) Emit(burstOnStart);
}

// Particles beyond maxParticles are dropped, not queued for later.
void ParticleEmitter::Emit(int count) {
  const Transform& t = transform();
  const Vec3 origin = t.position();
  // A zero direction cannot be normalized, so it falls back to up.
  const Vec3 axis = glm::normalize(t.TransformDirection(glm::length(direction) > 0.0f ? direction : kUp));
  // Two axes across the cone's axis.
  const Vec3 helper = std::abs(axis.y) < 0.9f ? kUp : kRight;
  const Vec3 across1 = glm::normalize(glm::cross(axis, helper));
  const Vec3 across2 = glm::cross(axis, across1);
  const float maxAngle = glm::radians(glm::clamp(spreadDegrees, 0.0f, 180.0f));
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    // Uniform over the spherical cap of the cone.
    const float cosAngle = Uniform(std::cos(maxAngle), 1.0f);
    // Rounding could push the difference just below zero, which the root would turn into NaN.
    const float sinAngle = std::sqrt(std::max(0.0f, 1.0f - cosAngle * cosAngle));
    const float around = Uniform(0.0f, 6.2831853f);
    const Vec3 dir = axis * cosAngle + (across1 * std::cos(around) + across2 * std::sin(around)) * sinAngle;
    Particle p;
    p.position = origin;
    if (shapeRadius > 0.0f) {
      const Vec3 offset(Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1));
      p.position += offset * shapeRadius;
    }
    p.velocity = dir * Uniform(minSpeed, maxSpeed);
    p.lifetime = Uniform(minLifetime, maxLifetime);
    p.size = startSize;
    particles_.push_back(p);
  }
}

void ParticleEmitter::Simulate(float deltaTime) {
  if (deltaTime <= 0.0f) return;
  for (Particle& p : particles_) {
    p.age += deltaTime;
    p.velocity += gravity * deltaTime;
    // The clamp keeps a long step from reversing the motion: drag 2 keeps 0.8 of the velocity over
    // 0.1 seconds and none over 1 second.
    if (drag > 0.0f) p.velocity *= std::max(0.0f, 1.0f - drag * deltaTime);
    p.position += p.velocity * deltaTime;
    const float f = glm::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    p.size = glm::mix(startSize, endSize, f);
  }
  // The dead go before new ones are emitted, which frees their places under maxParticles.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (emitting && rate > 0.0f) {
    // At rate 50 and 1/60 second steps the debt grows by 0.83: the first step emits none, the
    // second reaches 1.67, emits one and keeps 0.67.
    emitDebt_ += rate * deltaTime;
    const int whole = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(whole);
    Emit(whole);
  }
  // An emitter with no rate and no burst is destroyed by its first step, before any later call to
  // Emit.
  if (destroyWhenDone && particles_.empty() && (!emitting || rate <= 0.0f) && !IsDestroying()) {
    gameObject()->scene().Destroy(gameObject());
  }
}

void ParticleEmitter::BuildGeometry(const Vec3& cameraRight, const Vec3& cameraUp, Mesh& out) const {
  out.vertices.clear();
  out.indices.clear();
  const Vec3 normal = glm::cross(cameraRight, cameraUp);
  for (const Particle& p : particles_) {
    const float f = glm::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    const Vec4 color = glm::mix(startColor, endColor, f);
    const Vec3 r = cameraRight * (p.size * 0.5f), u = cameraUp * (p.size * 0.5f);
    out.AddQuad(
        Vertex{p.position - r - u, normal, color, Vec2(0, 0)}, Vertex{p.position + r - u, normal, color, Vec2(1, 0)},
        Vertex{p.position + r + u, normal, color, Vec2(1, 1)}, Vertex{p.position - r + u, normal, color, Vec2(0, 1)});
  }
  out.MarkChanged();
}

void ParticleEmitter::Fields(FieldVisitor& v) {
  v("emitting", emitting);
  v("rate", rate);
  v("burstOnStart", burstOnStart);
  v("maxParticles", maxParticles);
  v("minLifetime", minLifetime);
  v("maxLifetime", maxLifetime);
  v("minSpeed", minSpeed);
  v("maxSpeed", maxSpeed);
  v("direction", direction);
  v("spreadDegrees", spreadDegrees);
  v("shapeRadius", shapeRadius);
  v("gravity", gravity);
  v("drag", drag);
  v("startColor", startColor);
  v("endColor", endColor);
  v("startSize", startSize);
  v("endSize", endSize);
  v("destroyWhenDone", destroyWhenDone);
}

}  // namespace qf
