#pragma once
// Every component type of the engine and the game registers here once at start-up, so that
// templates, animation events, behaviour trees and prop classes can find code by name; the game's
// layers get their names here too.

namespace app {

// Registers once per process; later calls do nothing.
void RegisterAllComponents();

}  // namespace app
