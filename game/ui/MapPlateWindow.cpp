/*
 * Shows the campaign map and plays the entry of one plate. Start reads the dictionary and index
 * that Init stored, so Init has to run before it. It gives the plates their pictures and tints the
 * held lands, then hands the plate at mapPlateIndex to Highlight, which lifts it out of the grid
 * and animates it.
 */
#include "game/ui/MapPlateWindow.h"

#include <array>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace game {

namespace {
constexpr qf::Vec4 kWhite{1.0f};
constexpr float kBlink = 0.45f;
}  // namespace

void MapPlateWindow::Fields(qf::FieldVisitor& v) {
  Component::Fields(v);
  v("CloseBtn", CloseBtn);
  v("MapPlateImgArr", MapPlateImgArr);
  v("mapPlateIndex", mapPlateIndex);
}

qf::Vec2 MapPlateWindow::StartPosition(int plate) {
  static constexpr std::array<qf::Vec2, 10> kStart = {{{227, 134},
                                                       {584, -328},
                                                       {227, -160},
                                                       {607, 63},
                                                       {240, 293},
                                                       {-152, 220},
                                                       {-56, 8},
                                                       {-330, -205},
                                                       {-487, 126},
                                                       {-558, 360}}};
  // Any index outside 0 to 9 gets the centre, so a land without an entry still animates, just
  // without sliding.
  if (plate < 0 || plate >= static_cast<int>(kStart.size())) return qf::Vec2(0.0f);
  return kStart[static_cast<size_t>(plate)];
}

void MapPlateWindow::Start() {
  if (CloseBtn) CloseBtn->onClick.AddListener([this] { gameObject()->scene().Destroy(gameObject()); });
  for (size_t i = 0; i < MapPlateImgArr.size(); ++i) {
    qf::Image* plate = MapPlateImgArr[i].get();
    if (!plate) continue;
    plate->SetSprite("Texture/Map/Map" + std::to_string(i) + "Plate");
    const int land = static_cast<int>(i);
    // Being a key in the dictionary is what counts as held; the stored degree is not looked at.
    // The highlighted plate is skipped because its tween sets its colour.
    if (land != mapPlateIndex && mapUniformityDic.count(land)) plate->color = kHeldColor;
  }
  // The hub passes -1 when it has no level, and then no plate is highlighted.
  if (mapPlateIndex >= 0 && mapPlateIndex < static_cast<int>(MapPlateImgArr.size())) {
    if (qf::Image* plate = MapPlateImgArr[static_cast<size_t>(mapPlateIndex)].get()) Highlight(*plate);
  }
}

void MapPlateWindow::Highlight(qf::Image& plate) {
  qf::Transform& node = plate.transform();
  // The plate leaves the map's grid for the front, where it can grow; an empty cell keeps its
  // place so the other plates stay where they are.
  if (qf::Transform* grid = node.parent()) {
    qf::GameObject* keeper = gameObject()->scene().CreateObject(plate.gameObject()->name + "Place", grid);
    qf::RectOf(*keeper);
    // The keeper takes the plate's index while the plate is still in the grid; after SetParent
    // that index would refer to the new parent.
    keeper->transform().SetSiblingIndex(node.GetSiblingIndex());
    qf::Transform* front = CloseBtn ? CloseBtn->transform().parent() : grid->parent();
    node.SetParent(front ? front : grid, false);
  }
  node.SetAsLastSibling();
  // Raised after the plate, so the enlarged picture does not end up in front of the close button.
  if (CloseBtn) CloseBtn->transform().SetAsLastSibling();
  qf::RectTransform& rect = qf::RectOf(*plate.gameObject());
  // With anchors and pivot at the middle, positions count from the parent's centre, which makes
  // (0, 0) the slide's target.
  rect.SetAnchors(qf::Vec2(0.5f), qf::Vec2(0.5f));
  rect.SetPivot(qf::Vec2(0.5f));
  rect.SetSizeDelta(qf::Vec2(1500.0f, 1000.0f));
  rect.SetAnchoredPosition(StartPosition(mapPlateIndex));
  node.SetLocalScale(qf::Vec3(1.0f));

  auto sequence = qf::tween::NewSequence();
  for (const qf::Vec4& color : {kHeldColor, kWhite, kHeldColor, kWhite, kHeldColor}) {
    sequence->Append(qf::tween::Color(plate, color, kBlink));
  }
  sequence->Append(qf::tween::AnchorPos(rect, qf::Vec2(0.0f), 1.3f));
  // Five blinks take 2.25 s and the slide runs until 3.55 s. Shrinking is inserted at 3.0 s, so it
  // overlaps the slide by 0.55 s and ends at 4.3 s.
  sequence->Insert(3.0f, qf::tween::Size(rect, qf::Vec2(900.0f, 600.0f), 1.3f));
  sequence->SetTarget(qf::Ref<qf::Object>(&rect));
}

}  // namespace game
