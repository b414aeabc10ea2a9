#pragma once
// Animation clips of the generated characters, made from poses of the game's bone figure: a pose
// names a rotation (Euler degrees) for some bones; a clip is a row of timed poses, each filled up
// from the one before, and the clip's events. The bones and their senses are the figure's
// (engine/render/BoneFigure.h): arms raise forward with negative x and open to their own side
// with z (negative on the left), the spine bends forward with positive x, thighs swing forward
// with negative x, shins bend back with positive x.

#include <map>
#include <string>
#include <vector>

#include "tools/chargen/Json.h"

namespace qf::chargen {

struct Euler {
  double x = 0, y = 0, z = 0;
};

using Pose = std::map<std::string, Euler>;

// The pose with the given bones changed.
Pose With(const Pose& pose, const Pose& changes);

struct ClipEvent {
  double time = 0;
  std::string function;
  int intParameter = 0;
  double floatParameter = 0;
  std::string stringParameter;
};

struct Clip {
  std::string name;
  double length = 1;
  bool loop = false;
  std::vector<std::pair<double, Pose>> keys;  // by time; each key's missing bones come from the key before
  std::vector<ClipEvent> events;
};

// The clip as the game's animation loader reads it; `bones` lists every bone of the figure that
// any key names, keyed at every key time.
Json ClipJson(const Clip& clip, const std::vector<std::string>& boneOrder);

// The fighter's bones, parents first.
const std::vector<std::string>& FighterBones();
// The dog's bones (tools/chargen and game/combat/DogFigure agree on them).
const std::vector<std::string>& DogBones();

// Every clip the generator writes, by resource path (without extension).
std::map<std::string, Json> AllClips();

}  // namespace qf::chargen
