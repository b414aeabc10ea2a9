/*
 * Builds a floating lifebar in one pass: it finds the parent node, instantiates the template
 * there, hands the bar its target and height, draws the fills and starts the per-frame follow.
 */
#include "game/overlay/CreateLifebar.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/core/GM.h"
#include "game/core/LifebarManager.h"
#include "game/overlay/Lifebar.h"
#include "game/overlay/LifebarTarget.h"
#include "game/overlay/WindowTemplate.h"

namespace game {

namespace {

qf::GameObject* LifebarsNode() {
  // The manager's own node comes first; the path lookup serves when there is no GM or it has no
  // manager yet.
  if (GM* gm = GM::Existing(); gm && gm->lifebarManager) return gm->lifebarManager->gameObject();
  return qf::Engine::Current().scene().Find("Canvas/Lifebars");
}

}  // namespace

Lifebar* CreateLifebar(LifebarTarget& character) {
  qf::GameObject* parent = LifebarsNode();
  if (!parent) {
    qf::log::Warning("CreateLifebar: the scene has no \"Canvas/Lifebars\"");
    return nullptr;
  }
  qf::GameObject* object = InstantiateTemplate(Lifebar::TemplatePath, &parent->transform());
  Lifebar* bar = object ? object->GetComponent<Lifebar>() : nullptr;
  if (!bar) return nullptr;
  bar->rectTransform = &qf::RectOf(*object);
  // Must be set before the bar follows, since FllowTarget destroys a bar whose targetObj is empty.
  bar->targetObj = character.lifebarTargetObject();
  bar->tarHeight = character.characterHeight();
  bar->DrawFills(character);
  bar->FollowThroughGameManager();
  if (auto* manager = parent->GetComponent<LifebarManager>()) manager->lifebars.emplace_back(bar);
  return bar;
}

}  // namespace game
