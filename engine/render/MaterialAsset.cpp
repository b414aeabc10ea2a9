/*
 * Builds a fresh Material from a cached JSON document, reading the blend mode ahead of the
 * settings that may override it. A missing document gives null, while a bad value, an unknown mode
 * or a missing picture throws.
 */
#include "engine/render/MaterialAsset.h"

#include <string>

#include "engine/core/JsonMath.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/resources/ResourceStore.h"

namespace qf {

MaterialPtr LoadMaterial(std::string_view path) {
  const std::shared_ptr<const nlohmann::json> file = ResourceStore::Instance().LoadJsonCached(path);
  if (!file) {
    log::Warningf("material '{}' is missing", path);
    return nullptr;
  }
  // Borrowed from file, which keeps the shared document alive until the function returns.
  const nlohmann::json& j = *file;
  auto material = std::make_shared<Material>();
  try {
    material->color = j.value("color", Vec4(1.0f));
    const std::string mode = j.value("blendMode", std::string("Opaque"));
    if (!SetBlendModeByName(*material, mode))
      throw ResourceError("material '" + std::string(path) + "' has an unknown blend mode '" + mode + "'");
    material->lit = j.value("lit", true);
    material->receiveFog = j.value("receiveFog", true);
    material->doubleSided = j.value("doubleSided", false);
    // The fallback is what the blend mode has just set: "Fade" without "depthWrite" keeps false,
    // and without "renderQueue" keeps 3000. Reading these before the mode would lose the file's
    // values.
    material->depthWrite = j.value("depthWrite", material->depthWrite);
    material->renderQueue = j.value("renderQueue", material->renderQueue);
    if (j.contains("texture")) {
      const std::string picture = j.at("texture").get<std::string>();
      material->texture = LoadTexture(picture);
      if (!material->texture)
        throw ResourceError("material '" + std::string(path) + "' names a missing picture '" + picture + "'");
    }
  } catch (const nlohmann::json::exception& e) {
    throw ResourceError("material '" + std::string(path) + "' does not fit: " + e.what());
  }
  return material;
}

}  // namespace qf
