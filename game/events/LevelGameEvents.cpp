/*
 * Turns a list of event kinds into initialised events, asking the registry for an object of each
 * kind. A plain kind gets the award that belongs to it, while GetProp is first swapped for a
 * carrier kind. Kinds that yield no object are skipped, so the result can be shorter than the
 * list.
 */
#include "game/events/LevelGameEvents.h"

#include "engine/core/Log.h"
#include "game/events/GameEvent.h"
#include "game/events/GameEventRegistry.h"
#include "game/world/GameEventRules.h"

namespace game {

namespace {

std::shared_ptr<GameEvent> Make(const GameEventRegistry& registry, GameEventKind kind) {
  std::shared_ptr<GameEvent> event = registry.Create(kind);
  if (!event)
    qf::log::Warning("in-level event " + GameEventKindName(kind) + " has no class; the level goes without it");
  return event;
}

}  // namespace

std::vector<std::shared_ptr<GameEvent>> CreateGameEvents(const GameEventRegistry& registry,
                                                         const std::vector<GameEventKind>& kinds,
                                                         std::vector<GameEventKind>& residue,
                                                         const std::optional<AwardInfo>& prop) {
  std::vector<std::shared_ptr<GameEvent>> events;
  for (GameEventKind kind : kinds) {
    std::shared_ptr<GameEvent> event;
    if (kind == GameEventKind::GetProp) {
      const std::optional<GameEventKind> carrier = DrawPropCarrier(residue);
      if (!carrier) {
        qf::log::Warning("in-level event GetProp found no event to carry its prop; the level goes without it");
        continue;
      }
      event = Make(registry, *carrier);
      if (!event) continue;
      // Merit is 0 here, so Award sends no merit broadcast for a carrier, whatever its kind would
      // pay as a plain event.
      event->SetAward(0, PropCarrierHP(*carrier), prop);
    } else {
      event = Make(registry, kind);
      if (!event) continue;
      const GameEventAward award = GameEventAwardFor(kind);
      event->SetAward(award.contribution, award.HP, std::nullopt);
    }
    // The award is already set when Init puts the event on the bus, so no handler can run with an
    // unset award.
    event->Init();
    events.push_back(std::move(event));
  }
  return events;
}

}  // namespace game
