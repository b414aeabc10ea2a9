/*
 * Turns clip JSON into AnimationClip objects, caches them by resource path and samples their bone
 * keys. Load fetches the JSON and hands it to FromJson, which sorts events and keys by time;
 * SampleBone depends on that order for its binary search.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/JsonMath.h"
#include "engine/core/Log.h"
#include "engine/resources/ResourceStore.h"

namespace qf {

namespace {

Quat ReadRotation(const nlohmann::json& key) {
  // Authored as Euler degrees ("euler": [x, y, z]) or as a quaternion ("rotation": [w, x, y, z]).
  if (key.contains("euler")) return EulerDegrees(key.at("euler").get<Vec3>());
  // Reached only without "euler", which wins when a key has both. Normalising keeps rounded file
  // values usable as rotations in slerp.
  if (key.contains("rotation")) {
    const auto& r = key.at("rotation");
    return glm::normalize(Quat(r.at(0).get<float>(), r.at(1).get<float>(), r.at(2).get<float>(), r.at(3).get<float>()));
  }
  throw std::runtime_error("a bone key needs \"euler\" or \"rotation\"");
}

}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const nlohmann::json& j, std::string name) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = j.value("name", std::move(name));
  clip->length = j.value("length", 1.0f);
  // This also guarantees the 0 to length range that the clamps below need.
  if (!(clip->length > 0.0f)) throw std::runtime_error("clip \"" + clip->name + "\" needs a positive length");
  clip->loop = j.value("loop", false);
  for (const auto& e : j.value("events", nlohmann::json::array())) {
    AnimationEvent ev;
    ev.time = std::clamp(e.value("time", 0.0f), 0.0f, clip->length);
    ev.function = e.at("function").get<std::string>();
    ev.intParameter = e.value("int", 0);
    ev.floatParameter = e.value("float", 0.0f);
    ev.stringParameter = e.value("string", std::string());
    clip->events.push_back(std::move(ev));
  }
  // Stable, so events at equal times keep their file order: with length 1, events at 1.2 and 1.5
  // both clamp to 1.
  std::stable_sort(clip->events.begin(), clip->events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  if (j.contains("bones")) {
    for (const auto& [bone, keys] : j.at("bones").items()) {
      std::vector<RotationKey> out;
      for (const auto& k : keys)
        out.push_back({std::clamp(k.value("time", 0.0f), 0.0f, clip->length), ReadRotation(k)});
      std::stable_sort(out.begin(), out.end(),
                       [](const RotationKey& a, const RotationKey& b) { return a.time < b.time; });
      // A bone with an empty key list is left out of the map.
      if (!out.empty()) clip->bones.emplace(bone, std::move(out));
    }
  }
  return clip;
}

Quat AnimationClip::SampleBone(const std::vector<RotationKey>& keys, float time) const {
  if (keys.empty()) return IdentityQuat();
  // These two returns hold the end poses and keep the search strictly inside the keys, so next and
  // next - 1 both exist.
  if (time <= keys.front().time) return keys.front().rotation;
  if (time >= keys.back().time) return keys.back().rotation;
  auto next =
      std::upper_bound(keys.begin(), keys.end(), time, [](float t, const RotationKey& k) { return t < k.time; });
  auto prev = next - 1;
  const float span = next->time - prev->time;
  // Keys at 0.2 and 0.6 sampled at 0.3 give 0.1 / 0.4 = 0.25 of the turn.
  const float f = span > 0.0f ? (time - prev->time) / span : 0.0f;
  return glm::slerp(prev->rotation, next->rotation, f);
}

AnimationClipLibrary& AnimationClipLibrary::Instance() {
  static AnimationClipLibrary library;
  return library;
}

std::shared_ptr<const AnimationClip> AnimationClipLibrary::Load(std::string_view path) {
  if (auto it = clips_.find(path); it != clips_.end()) return it->second;
  auto json = ResourceStore::Instance().LoadJson(path);
  if (!json) {
    // A miss is not cached, so a later call looks again.
    log::Warningf("animation clip not found: {}", path);
    return nullptr;
  }
  std::string name(path);
  // "Animation/Run" yields "Run", used only when the JSON has no "name".
  if (auto slash = name.rfind('/'); slash != std::string::npos) name = name.substr(slash + 1);
  std::shared_ptr<const AnimationClip> clip;
  try {
    clip = AnimationClip::FromJson(*json, name);
  } catch (const std::exception& e) {
    // Adds the path to any parse failure; nothing is cached then.
    throw ResourceError("resource '" + std::string(path) + "' is not a valid animation clip: " + e.what());
  }
  clips_.emplace(std::string(path), clip);
  return clip;
}

}  // namespace qf
