#pragma once
// Looks at a window as laid out on one screen: the boxes a player sees or touches, whether they lie
// on the screen, whether any two of them overlap, whether every text fits its own box.
//
// A box is an active node with an enabled graphic (image, text) or a control (selectable). Two
// boxes may overlap only when one holds the other (a label inside its button, a fill inside its
// bar); a backdrop, named by the caller, lies under everything by design (a window's background,
// the HUD's free drag area) and is left out. Nodes without a graphic of their own that still mark
// where something appears (the box damage numbers float in) are added by path.

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace game::test {

struct LayoutBox {
  std::string path;  // under the window's node
  qf::GameObject* object = nullptr;
  qf::UiRect rect;  // on the screen, in pixels
};

namespace layout_detail {

inline bool ShowsOrTakesTouches(qf::GameObject& g) {
  for (const auto& c : g.components()) {
    if (!c->enabled()) continue;
    if (dynamic_cast<qf::Graphic*>(c.get()) || dynamic_cast<qf::Selectable*>(c.get())) return true;
  }
  return false;
}

inline void Collect(qf::GameObject& g, const std::string& path, const std::set<std::string>& backdrops,
                    std::vector<LayoutBox>& out) {
  if (!g.activeSelf()) return;
  if (backdrops.contains(path)) return;
  if (!path.empty() && ShowsOrTakesTouches(g)) {
    if (auto* rect = g.GetComponent<qf::RectTransform>()) out.push_back({path, &g, rect->ScreenRect()});
  }
  for (qf::Transform* child : g.transform().children()) {
    qf::GameObject& c = *child->gameObject();
    Collect(c, path.empty() ? c.name : path + "/" + c.name, backdrops, out);
  }
}

inline bool Nested(const LayoutBox& a, const LayoutBox& b) {
  return a.object->transform().IsChildOf(b.object->transform()) ||
         b.object->transform().IsChildOf(a.object->transform());
}

inline std::string Describe(const qf::UiRect& r) {
  auto n = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
  return "(" + n(r.min.x) + "," + n(r.min.y) + ")-(" + n(r.max.x) + "," + n(r.max.y) + ")";
}

}  // namespace layout_detail

// Every box under `root` (root itself excluded), in drawing order, plus the nodes at `extraPaths`.
inline std::vector<LayoutBox> CollectBoxes(qf::GameObject& root, const std::set<std::string>& backdrops,
                                           const std::vector<std::string>& extraPaths = {}) {
  std::vector<LayoutBox> boxes;
  layout_detail::Collect(root, "", backdrops, boxes);
  for (const std::string& path : extraPaths) {
    qf::Transform* t = root.transform().Find(path);
    if (!t || !t->gameObject()->activeInHierarchy()) continue;
    if (auto* rect = t->gameObject()->GetComponent<qf::RectTransform>())
      boxes.push_back({path, t->gameObject(), rect->ScreenRect()});
  }
  return boxes;
}

// The boxes (by path) that reach past the screen's edges (a half pixel is forgiven).
inline std::vector<std::string> BoxesOffTheScreen(const std::vector<LayoutBox>& boxes, qf::Vec2 screen) {
  std::vector<std::string> off;
  for (const LayoutBox& b : boxes) {
    if (b.rect.min.x < -0.5f || b.rect.min.y < -0.5f || b.rect.max.x > screen.x + 0.5f ||
        b.rect.max.y > screen.y + 0.5f)
      off.push_back(b.path + " " + layout_detail::Describe(b.rect));
  }
  return off;
}

// "A overlaps B" for every two boxes that share more than a half pixel each way and neither holds
// the other. Boxes that only touch do not overlap.
inline std::vector<std::string> OverlappingBoxes(const std::vector<LayoutBox>& boxes) {
  std::vector<std::string> overlaps;
  for (size_t i = 0; i < boxes.size(); ++i) {
    for (size_t j = i + 1; j < boxes.size(); ++j) {
      const LayoutBox& a = boxes[i];
      const LayoutBox& b = boxes[j];
      if (layout_detail::Nested(a, b)) continue;
      const qf::Vec2 shared = glm::min(a.rect.max, b.rect.max) - glm::max(a.rect.min, b.rect.min);
      if (shared.x > 0.5f && shared.y > 0.5f)
        overlaps.push_back(a.path + " " + layout_detail::Describe(a.rect) + " overlaps " + b.path + " " +
                           layout_detail::Describe(b.rect));
    }
  }
  return overlaps;
}

// The screen extent of a text's glyphs as last drawn (the draw list must have been built).
inline qf::UiRect GlyphExtent(const qf::Text& text) {
  const qf::UiRect box = text.gameObject()->GetComponent<qf::RectTransform>()->ScreenRect();
  const qf::Vec2 origin(std::round(box.min.x), std::round(box.min.y));
  qf::UiRect r{qf::Vec2(1e9f), qf::Vec2(-1e9f)};
  for (const qf::PositionedGlyph& g : text.layout().glyphs) {
    r.min = glm::min(r.min, g.min + origin);
    r.max = glm::max(r.max, g.max + origin);
  }
  return r;
}

// The texts among the boxes whose glyphs, as last drawn, run past their own box by more than a
// pixel and a half.
inline std::vector<std::string> TextsPastTheirBoxes(const std::vector<LayoutBox>& boxes) {
  std::vector<std::string> past;
  for (const LayoutBox& b : boxes) {
    const auto* text = b.object->GetComponent<qf::Text>();
    if (!text || !text->enabled() || text->text().empty() || text->layout().glyphs.empty()) continue;
    const qf::UiRect glyphs = GlyphExtent(*text);
    if (glyphs.min.x < b.rect.min.x - 1.5f || glyphs.min.y < b.rect.min.y - 1.5f ||
        glyphs.max.x > b.rect.max.x + 1.5f || glyphs.max.y > b.rect.max.y + 1.5f)
      past.push_back(b.path + " \"" + text->text() + "\" " + layout_detail::Describe(glyphs) + " in " +
                     layout_detail::Describe(b.rect));
  }
  return past;
}

}  // namespace game::test
