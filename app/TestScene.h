#pragma once
// The training ground of `qingfeng --test-scene`: a lit paper floor, a training fighter that walks
// up to a straw dummy and swings at it in turn with a slash and a super-armoured thrust, the
// dummy falling and standing up again, both with their floating life bars and damage numbers, and
// a brazier's fire. Every hit is written to the log.

namespace qf {
class Engine;
class GameObject;
}  // namespace qf

namespace app {

struct TestSceneObjects {
  qf::GameObject* fighter = nullptr;
  qf::GameObject* dummy = nullptr;
};

// Builds the training ground into the engine's (empty) scene and hands the UI's draw list to the
// renderer. The component types must be registered first (app::RegisterAllComponents).
TestSceneObjects BuildTestScene(qf::Engine& engine);

}  // namespace app
