/*
 * Binds names to the render component types, so that templates can ask for a component by name.
 */
#include "engine/render/RenderComponents.h"

#include "engine/render/Atmosphere.h"
#include "engine/render/BoneFigure.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OrbitCameraRig.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SwordTrail.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/ComponentRegistry.h"

namespace qf {

// Each string is the name a template has to use, so renaming one breaks templates that still carry
// the old name. A new component type needs its own line here to be found this way.
void RegisterRenderComponents(ComponentRegistry& registry) {
  registry.Register<Atmosphere>("Atmosphere");
  registry.Register<Camera>("Camera");
  registry.Register<OrbitCameraRig>("OrbitCameraRig");
  registry.Register<DirectionalLight>("DirectionalLight");
  registry.Register<MeshRenderer>("MeshRenderer");
  registry.Register<ParticleEmitter>("ParticleEmitter");
  registry.Register<SwordTrail>("SwordTrail");
  registry.Register<TextMesh>("TextMesh");
  registry.Register<BoneFigure>("BoneFigure");
}

}  // namespace qf
