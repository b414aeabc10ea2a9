#pragma once
// `qingfeng --land-view LAND [--view eye|above]`: a developer's look at one land as a level
// builds it (terrain, obstacle boxes, navigation mesh), with no one in it. The eye view stands
// where the level's population would put the player (by the seed), at a fighter's eye height, and
// looks the most open way, towards the middle of the land where it can; the view from above
// looks down on the whole grid from the south, north at the top, without fog. Used for the
// pictures in docs/lands/.

#include <string>

namespace qf {
class Engine;
}

namespace app {

enum class LandViewKind { eye, above };

// Builds the view into the engine's (empty) scene; false (with a logged error) when the land does
// not exist or does not build.
bool BuildLandView(qf::Engine& engine, int land, LandViewKind kind);

}  // namespace app
