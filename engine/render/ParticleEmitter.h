#pragma once
// Particles simulated on the CPU and drawn as camera-facing quads: bursts (blood, sparks) and
// continuous emission (fire, smoke). The renderer advances every emitter after LateUpdate.

#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace qf {

struct Particle {
  Vec3 position{0.0f};  // world space
  Vec3 velocity{0.0f};
  float age = 0.0f;
  float lifetime = 1.0f;
  float size = 0.1f;
};

class ParticleEmitter : public Component {
 public:
  ParticleEmitter();

  bool emitting = true;
  float rate = 0.0f;  // particles per second while emitting
  int burstOnStart = 0;
  int maxParticles = 500;
  float minLifetime = 0.5f, maxLifetime = 1.0f;
  float minSpeed = 1.0f, maxSpeed = 3.0f;
  Vec3 direction{0.0f, 1.0f, 0.0f};  // in the object's space
  float spreadDegrees = 30.0f;       // half angle of the emission cone
  float shapeRadius = 0.0f;          // particles start inside this sphere around the object
  Vec3 gravity{0.0f, -9.8f, 0.0f};
  float drag = 0.0f;  // fraction of velocity lost per second
  Vec4 startColor{1.0f};
  Vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
  float startSize = 0.15f, endSize = 0.05f;
  // When set, the object is destroyed once emission has stopped and the last particle died.
  bool destroyWhenDone = false;
  MaterialPtr material;

  void Emit(int count);
  void Simulate(float deltaTime);
  void Seed(std::uint32_t seed) { random_.seed(seed); }
  const std::vector<Particle>& particles() const { return particles_; }
  int aliveCount() const { return static_cast<int>(particles_.size()); }
  // Quads facing the camera (right and up are the camera's axes in world space).
  void BuildGeometry(const Vec3& cameraRight, const Vec3& cameraUp, Mesh& out) const;

  void Start() override;
  void Fields(FieldVisitor& v) override;

 private:
  float Uniform(float a, float b);
  std::vector<Particle> particles_;
  std::minstd_rand random_;
  float emitDebt_ = 0.0f;  // fractional particles carried between frames
};

}  // namespace qf
