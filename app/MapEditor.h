#pragma once
// The scene of `qingfeng --map-editor LAND`: the map editor (MapMaker.h) on a screen canvas, and a
// camera and light above the land for its terrain preview.

namespace qf {
class Engine;
}

namespace app {

class MapMaker;

// Builds the editor into the engine's (empty) scene; null (with a logged error) for a land
// outside 0 to 9.
MapMaker* BuildMapEditor(qf::Engine& engine, int land);

}  // namespace app
