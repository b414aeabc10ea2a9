#pragma once
// The window gallery: opens every window template of the game in turn, offscreen at 1920 x 1080,
// and writes one PNG per window (named after its template) into a folder, so the look can be
// reviewed without playing. Windows whose behaviour is still to come show their template's own
// content; grids that the behaviour fills get a few sample entries. The HUD is shown over a
// small lit scene with an enemy lifebar and a special-attack tell.

#include <string>

namespace qf {
class Engine;
}

namespace game {

// Returns 0 when every picture was written, 1 when one could not be, 2 without offscreen OpenGL.
int RunWindowGallery(qf::Engine& engine, const std::string& screenshotDir);

}  // namespace game
