#pragma once
// A ribbon between two points of a moving object (a blade's hilt and tip): each frame the renderer
// records where both points are, and the ribbon joins the records of the last `lifetime` seconds,
// fading towards the oldest.

#include <deque>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace qf {

struct TrailSection {
  Vec3 base{0.0f};
  Vec3 tip{0.0f};
  float time = 0.0f;
};

class SwordTrail : public Component {
 public:
  SwordTrail();

  Vec3 baseOffset{0.0f, 0.0f, 0.1f};  // in the object's space
  Vec3 tipOffset{0.0f, 0.0f, 1.0f};
  float lifetime = 0.2f;
  float minDistance = 0.01f;  // the tip must move this far for a new record
  bool emitting = true;
  Vec4 headColor{1.0f, 1.0f, 1.0f, 0.8f};
  Vec4 tailColor{1.0f, 1.0f, 1.0f, 0.0f};
  MaterialPtr material;

  // Records the current points at the given time and forgets records older than lifetime.
  void Sample(float time);
  void Clear() { sections_.clear(); }
  const std::deque<TrailSection>& sections() const { return sections_; }
  void BuildGeometry(float time, Mesh& out) const;

  void Fields(FieldVisitor& v) override;

 private:
  std::deque<TrailSection> sections_;
};

}  // namespace qf
