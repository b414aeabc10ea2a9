/*
 * Keeps a UI node's anchored rectangle and its Transform's local position in step. The two can
 * each be changed from outside, so written_ remembers the last position this class put in the
 * Transform, and a difference from it marks a move made there. Each setter takes over such a move,
 * changes its own value and writes the result back; SyncWithTransform does the same during layout
 * without a change in between. Screen positions are not stored but worked out by climbing through
 * the parents on each call.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace qf {

namespace {
RectTransform* ParentRectTransform(const Component& c) {
  Transform* parent = c.gameObject()->transform().parent();
  return parent ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
}
Vec2 Xy(const Vec3& v) {
  return {v.x, v.y};
}
}  // namespace

UiRect RectTransform::ParentRect() const {
  if (RectTransform* p = ParentRectTransform(*this)) return p->rect();
  return {};
}

Vec2 RectTransform::AnchorReference(const UiRect& parentRect) const {
  const Vec2 aMin = parentRect.min + parentRect.size() * anchorMin_;
  const Vec2 aMax = parentRect.min + parentRect.size() * anchorMax_;
  // The reference is the point inside the anchor region at the pivot's fraction: with anchors at 0
  // and 1 of a parent spanning -100 to 100, a pivot of 0.25 gives -50.
  return aMin + (aMax - aMin) * pivot_;
}

UiRect RectTransform::RectIn(const UiRect& parentRect) const {
  // A parent 200 wide with anchors 0 and 1 and a sizeDelta of -20 gives 180; with a centred pivot
  // the rectangle runs from -90 to 90.
  const Vec2 size = parentRect.size() * (anchorMax_ - anchorMin_) + sizeDelta_;
  return {-size * pivot_, size * (Vec2(1.0f) - pivot_)};
}

Vec2 RectTransform::PivotIn(const UiRect& parentRect) const {
  return AnchorReference(parentRect) + anchoredPosition_;
}

UiRect RectTransform::rect() const {
  return RectIn(ParentRect());
}

void RectTransform::Absorb(const UiRect& parentRect) {
  const Vec3& local = gameObject()->transform().localPosition();
  // Must run before anchors or pivot change, because the moved position is converted with the
  // values in force when it was made. Without this step Write would put the node back.
  if (local != written_) anchoredPosition_ = Xy(local) - AnchorReference(parentRect);
}

void RectTransform::Write(const UiRect& parentRect) {
  Transform& t = gameObject()->transform();
  const Vec2 p = PivotIn(parentRect);
  // The Transform's own z is kept, as the rectangle only governs x and y.
  written_ = Vec3(p.x, p.y, t.localPosition().z);
  if (t.localPosition() != written_) t.SetLocalPosition(written_);
}

void RectTransform::SyncWithTransform(const UiRect& parentRect) {
  Absorb(parentRect);
  Write(parentRect);
}

Vec2 RectTransform::anchoredPosition() const {
  // A Transform position written since the last layout already counts.
  const Vec3& local = gameObject()->transform().localPosition();
  // Gives what Absorb would store, without storing it, since this method is const.
  if (local != written_) return Xy(local) - AnchorReference(ParentRect());
  return anchoredPosition_;
}

Vec2 RectTransform::offsetMin() const {
  return anchoredPosition() - sizeDelta_ * pivot_;
}
Vec2 RectTransform::offsetMax() const {
  return anchoredPosition() + sizeDelta_ * (Vec2(1.0f) - pivot_);
}

// Every setter first takes over a pending Transform write, so operations apply in the order made.
#define QF_RECT_EDIT(body)                \
  const UiRect parentRect = ParentRect(); \
  Absorb(parentRect);                     \
  body;                                   \
  Write(parentRect)

void RectTransform::SetAnchorMin(Vec2 v) {
  QF_RECT_EDIT(anchorMin_ = v);
}
void RectTransform::SetAnchorMax(Vec2 v) {
  QF_RECT_EDIT(anchorMax_ = v);
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  QF_RECT_EDIT(anchorMin_ = min; anchorMax_ = max);
}
void RectTransform::SetPivot(Vec2 v) {
  QF_RECT_EDIT(pivot_ = v);
}
void RectTransform::SetAnchoredPosition(Vec2 v) {
  QF_RECT_EDIT(anchoredPosition_ = v);
}
void RectTransform::SetSizeDelta(Vec2 v) {
  QF_RECT_EDIT(sizeDelta_ = v);
}
void RectTransform::SetOffsetMin(Vec2 v) {
  // Moves the lower-left corner by d and leaves the opposite one in place. With size 100, a
  // centred pivot and position 0, changing offsetMin from -50 to -30 gives d = 20, size 80 and
  // position 10, so offsetMax is still 10 + 40 = 50.
  QF_RECT_EDIT({
    const Vec2 d = v - (anchoredPosition_ - sizeDelta_ * pivot_);
    sizeDelta_ -= d;
    anchoredPosition_ += d * (Vec2(1.0f) - pivot_);
  });
}
void RectTransform::SetOffsetMax(Vec2 v) {
  // The mirror case: the size grows by d and the pivot moves by its own fraction of d, which holds
  // the lower-left corner still.
  QF_RECT_EDIT({
    const Vec2 d = v - (anchoredPosition_ + sizeDelta_ * (Vec2(1.0f) - pivot_));
    sizeDelta_ += d;
    anchoredPosition_ += d * pivot_;
  });
}
void RectTransform::SetSize(Vec2 size) {
  // Takes off the part of the size that the anchors already supply; parentRect is the local
  // declared by the macro.
  QF_RECT_EDIT(sizeDelta_ = size - parentRect.size() * (anchorMax_ - anchorMin_));
}
#undef QF_RECT_EDIT

UiPlacement RectTransform::ScreenPlacement() const {
  // The node's own space: its parent's placement moved to this pivot and scaled by this scale.
  const Transform& t = gameObject()->transform();
  const Vec2 scale = Xy(t.localScale());
  const float turn = t.localEulerAngles().z == 0.0f ? 0.0f : glm::radians(t.localEulerAngles().z);
  Transform* parentT = t.parent();
  if (!parentT) return {Xy(t.localPosition()), scale, turn};
  // A parent with a RectTransform is resolved recursively; one without ends the climb and supplies
  // its Transform's position and overall scale.
  const UiPlacement parent = parentT->gameObject()->GetComponent<RectTransform>()
                                 ? parentT->gameObject()->GetComponent<RectTransform>()->ScreenPlacement()
                                 : UiPlacement{Xy(parentT->position()), Xy(parentT->lossyScale())};
  return parent.Child(Xy(t.localPosition()), scale, turn);
}

UiRect RectTransform::ScreenRect() const {
  return ScreenPlacement().Apply(rect());
}
Vec2 RectTransform::screenPosition() const {
  return ScreenPlacement().origin;
}

void RectTransform::SetScreenPosition(Vec2 screen) {
  Transform& t = gameObject()->transform();
  Vec2 local = screen;
  if (Transform* parentT = t.parent()) {
    const UiPlacement parent = parentT->gameObject()->GetComponent<RectTransform>()
                                   ? parentT->gameObject()->GetComponent<RectTransform>()->ScreenPlacement()
                                   : UiPlacement{Xy(parentT->position()), Xy(parentT->lossyScale())};
    local = parent.Inverse(screen);
  }
  // An anchored position counts from the anchor reference, not from the parent's origin, so the
  // reference is taken off.
  SetAnchoredPosition(local - AnchorReference(ParentRect()));
}

void RectTransform::Fields(FieldVisitor& v) {
  // Bound fields go straight to storage and the next layout writes the Transform. A bound
  // anchoredPosition wins over a position the template (or a copied tree) gave the Transform.
  v("anchorMin", anchorMin_);
  v("anchorMax", anchorMax_);
  v("pivot", pivot_);
  v.Value(
      "anchoredPosition", [this] { return nlohmann::json(anchoredPosition()); },
      [this](const nlohmann::json& j) {
        anchoredPosition_ = j.get<Vec2>();
        // Marks the Transform's present position as already seen, so the next Absorb does not
        // replace the value just loaded.
        if (gameObject()) written_ = gameObject()->transform().localPosition();
      });
  v("sizeDelta", sizeDelta_);
}

RectTransform& RectOf(GameObject& object) {
  if (auto* r = object.GetComponent<RectTransform>()) return *r;
  return *object.AddComponent<RectTransform>();
}

}  // namespace qf
