#pragma once
// Every component type of the engine and the game registers here once at start-up, so that
// templates, animation events and prop classes can find code by name.

namespace app {

void RegisterAllComponents();

}  // namespace app
