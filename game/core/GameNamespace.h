#pragma once
// Every class of the game (game/core, game/world, game/combat, ...) lives in namespace `game`;
// the engine's types stay in `qf`. Game code writes `namespace game { ... }` and refers to engine
// types as `qf::GameObject`, `qf::Ref<T>`, `qf::log::Info`.

namespace game {}
