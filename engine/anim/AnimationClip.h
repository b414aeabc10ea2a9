#pragma once
// A clip: a length, events at times in the clip and, for drawing only, keyed local rotations of
// named bones. Clips are JSON resources under data/Animation/ (format in docs/formats.md).

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace qf {

struct AnimationEvent {
  float time = 0.0f;  // seconds into the clip
  std::string function;
  int intParameter = 0;
  float floatParameter = 0.0f;
  std::string stringParameter;
};

struct RotationKey {
  float time = 0.0f;
  Quat rotation = IdentityQuat();
};

class AnimationClip {
 public:
  std::string name;
  float length = 1.0f;
  bool loop = false;
  std::vector<AnimationEvent> events;                     // sorted by time
  std::map<std::string, std::vector<RotationKey>> bones;  // keys sorted by time

  // Parses a clip; throws std::runtime_error naming the fault when the JSON has the wrong shape.
  static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& j, std::string name);

  // Local rotation of one bone at a time already wrapped or clamped into [0, length].
  Quat SampleBone(const std::vector<RotationKey>& keys, float time) const;
};

// Clips loaded by resource path, kept for the life of the process (clips are immutable).
class AnimationClipLibrary {
 public:
  static AnimationClipLibrary& Instance();
  // Null (with a warning) when the resource is missing.
  std::shared_ptr<const AnimationClip> Load(std::string_view path);
  void Clear() { clips_.clear(); }

 private:
  AnimationClipLibrary() = default;
  std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips_;
};

}  // namespace qf
