#pragma once
// Registers AudioSource and AudioListener for object templates.

#include "engine/resources/ComponentRegistry.h"

namespace qf {

void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace qf
