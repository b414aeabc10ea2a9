#pragma once
// Pictures for materials: the same CPU pixel holder the UI hands the renderer (first row at the
// top of the picture; uploaded again whenever its version changes).

#include <memory>
#include <string_view>

#include "engine/draw2d/UiDrawList.h"

namespace qf {

using Texture = UiTexture;
using TexturePtr = std::shared_ptr<Texture>;

// A new texture with a fresh id (pixels are width * height RGBA, or filled with white).
TexturePtr MakeTexture(int width, int height, std::vector<std::uint8_t> rgba = {});
// A picture from the resource store ("Texture/Paper"); null when missing. Only its size is read
// here: the renderer decodes the pixels when it first draws it and does not keep them.
TexturePtr LoadTexture(std::string_view path);
// A white disc whose alpha falls off softly towards the rim (particles).
TexturePtr SoftDiscTexture(int size = 32);
// An id no other texture uses (for textures made elsewhere, such as glyph atlases).
std::uint64_t NewTextureId();

}  // namespace qf
