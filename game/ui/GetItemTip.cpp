/*
 * Fills the tip from awardInfo, which must be set before Start, then chains its stages: the end of
 * the rise starts the routine that waits, fades and destroys the tip.
 */
#include "game/ui/GetItemTip.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "game/core/GM.h"

namespace game {

void GetItemTip::Fields(qf::FieldVisitor& v) {
  Component::Fields(v);
  v("bg", bg);
  v("icon", icon);
  v("desc", desc);
}

void GetItemTip::Start() {
  transform().SetLocalScale(qf::Vec3(1.0f));
  const GM& gm = *GM::Instance();
  const auto record = gm.propDataDic.find(awardInfo.id);
  // An unknown item leaves the name empty and the template's picture in place; the count still
  // shows.
  const std::string name = record == gm.propDataDic.end() ? std::string() : record->second->name;
  if (icon && record != gm.propDataDic.end()) icon->SetSprite(record->second->sprite);
  if (desc) desc->SetText(name + "\nX" + std::to_string(awardInfo.count));
  qf::tween::LocalMoveBy(transform(), qf::Vec3(0.0f, 135.0f, 0.0f), 0.8f)->OnComplete([this] {
    StartRoutine(WaitAndFade());
  });
}

qf::Routine GetItemTip::WaitAndFade() {
  co_await qf::WaitForSeconds{1.0f};
  for (int step = 0; step < 50; ++step) {
    // The casts bring images and text to their common base, so one loop fades them all.
    for (qf::Graphic* graphic : {static_cast<qf::Graphic*>(bg.get()), static_cast<qf::Graphic*>(icon.get()),
                                 static_cast<qf::Graphic*>(desc.get())}) {
      // 50 steps of 0.02 take away 1.0 in total, a full fade from opaque.
      if (graphic) graphic->SetAlpha(graphic->color.a - 0.02f);
    }
    co_await qf::NextFixedStep{};
  }
  gameObject()->scene().Destroy(gameObject());
}

}  // namespace game
