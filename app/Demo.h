#pragma once
// The engine's demo scene: a lit paper floor, boxes and pillars with shadows, a fighter posed by a
// looping clip swinging its sword (with its ink trail and a burst of red from the straw target),
// a brazier's fire, floating Chinese text, and a UI panel with a button, a toggle group, a slider
// and a filled gauge, so the engine's pieces are seen together.

namespace qf {
class Engine;
}

namespace app {

struct DemoOptions {
  bool ui = true;  // the UI panel
};

// Builds the scene into the engine's (empty) scene and hands the UI's draw list to the renderer.
void BuildDemoScene(qf::Engine& engine, const DemoOptions& options = {});

}  // namespace app
