// qf_test_scene_shot FILE [SECONDS]: the training ground of `qingfeng --test-scene` after SECONDS
// (default 4.4) of the fight, drawn offscreen at 1280 × 720 and written to FILE as PNG. Resources
// come from QINGFENG_RESOURCES, as for the game.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/TestScene.h"
#include "engine/anim/AnimRegistration.h"
#include "engine/audio/AudioComponents.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Renderer.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/UiComponents.h"
#include "game/combat/CombatComponents.h"
#include "game/combat/EffectComponents.h"
#include "game/core/CoreComponents.h"
#include "game/hud/HudComponents.h"
#include "game/overlay/OverlayComponents.h"
#include "game/ui/UiWindowComponents.h"
#include "tests/engine_platform/GlDrivers.h"

namespace {

// The component types the training ground's templates use, as the game registers them.
void RegisterComponents() {
  qf::ComponentRegistry& registry = qf::ComponentRegistry::Instance();
  qf::RegisterPhysicsComponents(registry);
  qf::RegisterAnimComponents(registry);
  qf::RegisterRenderComponents(registry);
  qf::RegisterUiComponents(registry);
  qf::RegisterAudioComponents(registry);
  game::RegisterCoreComponents(registry);
  game::RegisterOverlayComponents(registry);
  game::RegisterHudComponents(registry);
  game::RegisterUiWindowComponents(registry);
  game::RegisterCombatComponents(registry);
  game::RegisterEffectComponents(registry);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FILE [SECONDS]\n", argv[0]);
    return 2;
  }
  const float seconds = argc > 2 ? std::strtof(argv[2], nullptr) : 4.4f;
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  qf::test::KeepGlDriversLoaded();  // Mesa's own allocations stay reachable for LeakSanitizer
  RegisterComponents();
  qf::Engine engine;
  qf::Platform& platform = engine.Service<qf::Platform>();
  qf::WindowOptions options;
  options.backend = qf::PlatformBackend::Offscreen;
  options.width = 1280;
  options.height = 720;
  if (!platform.Open(options)) {
    std::fprintf(stderr, "no offscreen OpenGL: %s\n", platform.error().c_str());
    return 1;
  }
  engine.Service<qf::Input>().SetScreenSize(1280, 720);
  qf::Renderer& renderer = engine.Service<qf::Renderer>();
  app::BuildTestScene(engine);
  engine.RunFor(seconds);
  return renderer.SaveScreenshot(argv[1]) ? 0 : 1;
}
