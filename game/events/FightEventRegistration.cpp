/*
 * Connects event kinds and component names to the classes that implement them. RegisterFightEvents
 * stores a factory for each kind, while RegisterTreasuryComponents registers the building's
 * components under their string names.
 */
#include "game/events/FightEventRegistration.h"

#include <memory>

#include "engine/resources/ComponentRegistry.h"
#include "game/events/ChasePlayerEvent.h"
#include "game/events/DespoiTtreasuryEvent.h"
#include "game/events/FightOvermatchEvent.h"
#include "game/events/GameEventRegistry.h"
#include "game/events/ProtectVillageEvent.h"
#include "game/events/ShanZeiEliteEvent.h"
#include "game/events/Treasury.h"

namespace game {

namespace {

template <class Event>
void RegisterOnce(GameEventRegistry& registry, GameEventKind kind) {
  // The check lets an earlier registration win and makes a repeated call do nothing. Each run of
  // the factory makes a fresh event, so member state does not carry over from one event to the
  // next.
  if (!registry.HasClass(kind)) registry.Register(kind, [] { return std::make_shared<Event>(); });
}

}  // namespace

void RegisterFightEvents(GameEventRegistry& registry) {
  RegisterOnce<FightOvermatchEvent>(registry, GameEventKind::FightOvermatch);
  RegisterOnce<ChasePlayerEvent>(registry, GameEventKind::ChasePlayer);
  RegisterOnce<ShanZeiEliteEvent>(registry, GameEventKind::ShanZeiElite);
  RegisterOnce<ProtectVillageEvent>(registry, GameEventKind::protectVillage);
  RegisterOnce<DespoiTtreasuryEvent>(registry, GameEventKind::DespoiTtreasury);
}

void RegisterTreasuryComponents(qf::ComponentRegistry& registry) {
  registry.Register<Treasury>("Treasury");
  registry.Register<TreasureBox>("TreasureBox");
}

}  // namespace game
