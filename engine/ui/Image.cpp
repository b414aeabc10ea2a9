/*
 * Draws a picture or plain colour as one or more quads through Graphic::AddQuad. Draw works out
 * the colour and rectangle, then takes one of four routes: nine slices, one whole quad, a quad cut
 * along one axis, or a radial sector built from strips. The texture may be null on every route
 * except the sliced one, which takes it by reference. Loading fields goes through the same setters
 * as code does, so the sprite path and texture change together and the fill amount stays in range.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Fields.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/UiJson.h"

namespace qf {

// When reading, a string that matches no entry becomes the first pair, so an unknown image type
// loads as Simple.
NLOHMANN_JSON_SERIALIZE_ENUM(ImageType, {{ImageType::Simple, "Simple"},
                                         {ImageType::Sliced, "Sliced"},
                                         {ImageType::Filled, "Filled"}})
NLOHMANN_JSON_SERIALIZE_ENUM(FillMethod, {{FillMethod::Horizontal, "Horizontal"},
                                          {FillMethod::Vertical, "Vertical"},
                                          {FillMethod::Radial360, "Radial360"}})

void Image::SetFillAmount(float amount) {
  fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetSprite(const std::string& path) {
  spritePath_ = path;
  texture_ = path.empty() ? nullptr : SpriteCache::Instance().Load(path);
}

void Image::SetTexture(std::shared_ptr<const UiTexture> texture) {
  // The texture no longer comes from a path, so the old path must not be written out by Fields.
  spritePath_.clear();
  texture_ = std::move(texture);
}

void Image::Draw(UiDrawContext& ctx) {
  Vec4 c = drawColor();
  c.a *= ctx.alpha;
  UiRect r = ctx.screenRect;
  if (preserveAspect && texture_ && texture_->width > 0 && texture_->height > 0) {
    // Fit the picture inside the rectangle, centred.
    const float aspect = static_cast<float>(texture_->width) / static_cast<float>(texture_->height);
    Vec2 size = r.size();
    // A rectangle wider than the picture loses width, otherwise height: a square picture in 200 by
    // 100 becomes 100 by 100. The 1e-6 avoids dividing by zero on a flat rectangle.
    if (size.x / std::max(size.y, 1e-6f) > aspect) {
      size.x = size.y * aspect;
    } else {
      size.y = size.x / aspect;
    }
    r = {r.center() - size * 0.5f, r.center() + size * 0.5f};
  }
  const UiTexture* tex = texture_.get();
  // Without a texture or a border there is nothing to slice, and the image falls through to the
  // single quad below.
  if (type == ImageType::Sliced && tex && border != Vec4(0.0f)) {
    AddSliced(ctx, r, *tex, border, c);
    return;
  }
  if (type != ImageType::Filled || fillAmount_ >= 1.0f) {
    AddQuad(ctx, r.min, r.max, Vec2(0.0f), Vec2(1.0f), c, tex);
    return;
  }
  if (fillAmount_ <= 0.0f) return;
  if (fillMethod == FillMethod::Radial360) {
    DrawRadial(ctx, r, c);
    return;
  }
  const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
  Vec2 min = r.min, max = r.max, uvMin(0.0f), uvMax(1.0f);
  // The rectangle and the texture coordinates are cut by the same fraction, so the picture is
  // uncovered rather than squeezed. For a span of 100 to 300 filled to 0.25, the cut is at 150 and
  // uvMax is 0.25; from the other edge the quad runs from 250 to 300 with uvMin 0.75.
  const float cut = r.min[axis] + r.size()[axis] * fillAmount_;
  if (fillOrigin == 0) {
    max[axis] = cut;
    uvMax[axis] = fillAmount_;
  } else {
    min[axis] = r.max[axis] - r.size()[axis] * fillAmount_;
    uvMin[axis] = 1.0f - fillAmount_;
  }
  AddQuad(ctx, min, max, uvMin, uvMax, c, tex);
}

void Image::AddSliced(UiDrawContext& ctx, const UiRect& r, const UiTexture& texture, Vec4 border, Vec4 c) {
  const Vec2 texSize(static_cast<float>(texture.width), static_cast<float>(texture.height));
  // Border widths on the screen, shrunk together when the rectangle is smaller than both borders.
  Vec2 lo = Vec2(border.x, border.y) * ctx.pixelScale;
  Vec2 hi = Vec2(border.z, border.w) * ctx.pixelScale;
  for (int axis = 0; axis < 2; ++axis) {
    const float total = lo[axis] + hi[axis];
    if (total > r.size()[axis] && total > 0.0f) {
      // Borders of 30 and 30 in a width of 40 give f = 2/3, so each becomes 20 and the middle
      // column has no width. Each axis shrinks on its own.
      const float f = r.size()[axis] / total;
      lo[axis] *= f;
      hi[axis] *= f;
    }
  }
  const float xs[4] = {r.min.x, r.min.x + lo.x, r.max.x - hi.x, r.max.x};
  const float ys[4] = {r.min.y, r.min.y + lo.y, r.max.y - hi.y, r.max.y};
  // Texture coordinates use the unshrunk border, so a shrunken corner still shows its whole part
  // of the picture.
  const float us[4] = {0.0f, border.x / texSize.x, 1.0f - border.z / texSize.x, 1.0f};
  const float vs[4] = {0.0f, border.y / texSize.y, 1.0f - border.w / texSize.y, 1.0f};
  // Cells without width or height are skipped, so a side with no border adds no quads.
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j])
        AddQuad(ctx, Vec2(xs[i], ys[j]), Vec2(xs[i + 1], ys[j + 1]), Vec2(us[i], vs[j]), Vec2(us[i + 1], vs[j + 1]), c,
                &texture);
}

void Image::DrawRadial(UiDrawContext& ctx, const UiRect& r, Vec4 c) {
  // The draw list holds only axis-aligned quads, so the sector is drawn as thin vertical strips,
  // each covering the part of its column inside the swept angle.
  constexpr int kStrips = 48;
  constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
  // The double modulo brings any integer into 0 to 3; -1 counts as 3.
  const float startAngle = static_cast<float>(((fillOrigin % 4) + 4) % 4) * (kTau / 4.0f);  // from bottom, clockwise
  const float sweep = fillAmount_ * kTau;
  const Vec2 centre = r.center();
  const Vec2 half = r.size() * 0.5f;
  // Angle of a point measured from "down", growing in the fill direction, in [0, tau).
  auto inside = [&](float nx, float ny) {
    float a = std::atan2(fillClockwise ? -nx : nx, -ny);  // 0 at the bottom
    a = a - (fillClockwise ? startAngle : -startAngle);
    // fmod keeps the sign of its first argument, so a turn is added and the remainder taken again:
    // -90 degrees becomes 270.
    a = std::fmod(std::fmod(a, kTau) + kTau, kTau);
    return a <= sweep;
  };
  constexpr int kSamples = 48;
  for (int s = 0; s < kStrips; ++s) {
    const float x0 = -1.0f + 2.0f * static_cast<float>(s) / kStrips;
    const float x1 = -1.0f + 2.0f * static_cast<float>(s + 1) / kStrips;
    const float nx = (x0 + x1) * 0.5f;
    // Walk down the column and emit one quad per run of samples inside the sector.
    int runStart = -1;
    // The extra step at kSamples always counts as outside, which closes a run that reaches the end
    // of the column.
    for (int k = 0; k <= kSamples; ++k) {
      const bool in = k < kSamples && inside(nx, -1.0f + 2.0f * (static_cast<float>(k) + 0.5f) / kSamples);
      if (in && runStart < 0) runStart = k;
      if (!in && runStart >= 0) {
        const float y0 = -1.0f + 2.0f * static_cast<float>(runStart) / kSamples;
        const float y1 = -1.0f + 2.0f * static_cast<float>(k) / kSamples;
        const Vec2 min = centre + half * Vec2(x0, y0), max = centre + half * Vec2(x1, y1);
        // Maps -1..1 to 0..1, so each piece shows the part of the picture that lies at its place.
        AddQuad(ctx, min, max, (Vec2(x0, y0) + 1.0f) * 0.5f, (Vec2(x1, y1) + 1.0f) * 0.5f, c, texture_.get());
        runStart = -1;
      }
    }
  }
}

void Image::Fields(FieldVisitor& v) {
  Graphic::Fields(v);
  v.Value(
      "sprite", [this] { return nlohmann::json(spritePath_); },
      [this](const nlohmann::json& j) { SetSprite(j.get<std::string>()); });
  // "type" names the component in a template, so the image type goes by "imageType".
  v("imageType", type);
  v("fillMethod", fillMethod);
  v("fillOrigin", fillOrigin);
  v("fillClockwise", fillClockwise);
  v.Value(
      "fillAmount", [this] { return nlohmann::json(fillAmount_); },
      [this](const nlohmann::json& j) { SetFillAmount(j.get<float>()); });
  v("preserveAspect", preserveAspect);
  v("border", border);
}

}  // namespace qf
