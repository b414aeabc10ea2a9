/*
 * Keeps a queue of world-space blade positions, oldest first, and turns it into a strip of quads.
 * Sample drops expired sections at the front and adds new ones at the back; BuildGeometry joins
 * neighbours and colours them by age, so both need times from the same clock.
 */
#include "engine/render/SwordTrail.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace qf {

SwordTrail::SwordTrail() {
  material = MakeUnlitMaterial(Vec4(1.0f));
}

void SwordTrail::Sample(float time) {
  while (!sections_.empty() && time - sections_.front().time > lifetime) sections_.pop_front();
  // Expiry has already run, so a trail that stops emitting still fades out.
  if (!emitting) return;
  const Transform& t = transform();
  TrailSection s{t.TransformPoint(baseOffset), t.TransformPoint(tipOffset), time};
  if (!sections_.empty() && glm::distance(sections_.back().tip, s.tip) < minDistance &&
      glm::distance(sections_.back().base, s.base) < minDistance) {
    // Standing still: keep the record fresh instead of piling up copies.
    sections_.back().time = time;
    return;
  }
  sections_.push_back(s);
}

void SwordTrail::BuildGeometry(float time, Mesh& out) const {
  out.vertices.clear();
  out.indices.clear();
  for (size_t i = 0; i + 1 < sections_.size(); ++i) {
    const TrailSection& a = sections_[i];
    const TrailSection& b = sections_[i + 1];
    auto colorAt = [&](const TrailSection& s) {
      // Age as a share of lifetime: 0.05 s of 0.2 s gives 0.25, a quarter of the way to tailColor.
      const float f = lifetime > 0.0f ? glm::clamp((time - s.time) / lifetime, 0.0f, 1.0f) : 1.0f;
      return glm::mix(headColor, tailColor, f);
    };
    // The tiny offset keeps a zero cross product from normalizing to NaN.
    const Vec3 n = glm::normalize(glm::cross(b.base - a.base, a.tip - a.base) + Vec3(0.0f, 1e-6f, 0.0f));
    const Vec4 ca = colorAt(a), cb = colorAt(b);
    out.AddQuad(Vertex{a.base, n, ca, Vec2(0, 0)}, Vertex{b.base, n, cb, Vec2(1, 0)}, Vertex{b.tip, n, cb, Vec2(1, 1)},
                Vertex{a.tip, n, ca, Vec2(0, 1)});
  }
  out.MarkChanged();
}

void SwordTrail::Fields(FieldVisitor& v) {
  v("baseOffset", baseOffset);
  v("tipOffset", tipOffset);
  v("lifetime", lifetime);
  v("minDistance", minDistance);
  v("emitting", emitting);
  v("headColor", headColor);
  v("tailColor", tailColor);
}

}  // namespace qf
