#pragma once
// A picture or a plain colour filling its rectangle. A sliced image keeps its border (in picture
// pixels, one per canvas unit) unstretched and stretches the middle, for frames and panels. A
// filled image shows only fillAmount of itself: horizontally or vertically from one edge, or as a
// sweep around the centre.

#include <memory>
#include <string>

#include "engine/ui/Graphic.h"

namespace qf {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
 public:
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;
  // Sliced border in picture pixels: left, bottom, right, top.
  Vec4 border{0.0f};

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);

  // The picture by resource path ("" for a plain colour).
  const std::string& sprite() const { return spritePath_; }
  void SetSprite(const std::string& path);
  void SetTexture(std::shared_ptr<const UiTexture> texture);
  const UiTexture* texture() const { return texture_.get(); }

  void Draw(UiDrawContext& ctx) override;
  void Fields(FieldVisitor& v) override;

  // Draws a picture 9-sliced over a screen rectangle: the border (picture pixels, scaled by
  // ctx.pixelScale) keeps its size, shrunk together when the rectangle is smaller than both.
  static void AddSliced(UiDrawContext& ctx, const UiRect& r, const UiTexture& texture, Vec4 border, Vec4 color);

 private:
  void DrawRadial(UiDrawContext& ctx, const UiRect& r, Vec4 c);

  float fillAmount_ = 1.0f;
  std::string spritePath_;
  std::shared_ptr<const UiTexture> texture_;
};

}  // namespace qf
