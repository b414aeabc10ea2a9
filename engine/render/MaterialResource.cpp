/*
 * Turns a JSON description into a new Material and maps blend mode names to the material's own
 * setters. The mode is applied before the queue is read, since the setters overwrite the queue.
 * JSON type errors are rethrown as ResourceError with the path added.
 */
#include "engine/render/MaterialResource.h"

#include <string>

#include "engine/resources/ResourceStore.h"

namespace qf {

namespace {

// An array must have exactly four numbers, but an object may leave members out, each counting as
// 1: {"x": 0.5} gives (0.5, 1, 1, 1). A member that is not a number raises a JSON exception, which
// LoadMaterial converts.
Vec4 ColorFrom(const nlohmann::json& value, std::string_view path) {
  if (value.is_array() && value.size() == 4) {
    return Vec4(value[0].get<float>(), value[1].get<float>(), value[2].get<float>(), value[3].get<float>());
  }
  if (value.is_object()) {
    return Vec4(value.value("x", 1.0f), value.value("y", 1.0f), value.value("z", 1.0f), value.value("w", 1.0f));
  }
  throw ResourceError("material '" + std::string(path) + "': \"color\" is not [r, g, b, a]");
}

}  // namespace

// Names match exactly, case included, so "opaque" returns false.
bool SetBlendModeByName(Material& material, std::string_view name) {
  if (name == "Opaque") {
    material.SetBlendMode(BlendMode::Opaque);
  } else if (name == "Cutout") {
    material.SetBlendMode(BlendMode::Cutout);
  } else if (name == "Fade") {
    material.SetBlendMode(BlendMode::Fade);
  } else if (name == "Transparent") {
    material.SetBlendMode(BlendMode::Transparent);
  } else if (name == "Additive") {
    material.SetAdditive();
  } else {
    return false;
  }
  return true;
}

MaterialPtr LoadMaterial(std::string_view path) {
  const std::shared_ptr<const nlohmann::json> description = ResourceStore::Instance().LoadJsonCached(path);
  if (!description) return nullptr;
  const nlohmann::json& d = *description;
  if (!d.is_object()) throw ResourceError("material '" + std::string(path) + "' is not a JSON object");
  auto material = std::make_shared<Material>();
  try {
    // Indexing a const JSON object requires the key to exist, hence the contains() test before
    // each such read.
    if (d.contains("color")) material->color = ColorFrom(d["color"], path);
    if (d.contains("blendMode") && !SetBlendModeByName(*material, d["blendMode"].get<std::string>())) {
      throw ResourceError("material '" + std::string(path) + "': unknown blend mode '" +
                          d["blendMode"].get<std::string>() + "'");
    }
    if (d.contains("texture")) {
      const std::string texture = d["texture"].get<std::string>();
      material->texture = LoadTexture(texture);
      if (!material->texture) throw ResourceError("material '" + std::string(path) + "': no picture '" + texture + "'");
    }
    material->lit = d.value("lit", material->lit);
    material->receiveFog = d.value("receiveFog", material->receiveFog);
    material->doubleSided = d.value("doubleSided", material->doubleSided);
    // Falls back to the queue the mode chose: "Fade" alone gives 3000, and with "renderQueue":
    // 3100 it ends at 3100.
    material->renderQueue = d.value("renderQueue", material->renderQueue);
  } catch (const nlohmann::json::exception& e) {
    throw ResourceError("material '" + std::string(path) + "': " + e.what());
  }
  return material;
}

}  // namespace qf
