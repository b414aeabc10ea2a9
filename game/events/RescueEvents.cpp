/*
 * Binds five event kinds to factories in the registry handed in, so that asking for a kind yields
 * a new event object.
 */
#include "game/events/RescueEvents.h"

#include <memory>

#include "game/events/GameEventRegistry.h"
#include "game/events/SaveCharacterEvent.h"
#include "game/events/SaveDoctorEvent.h"
#include "game/events/SaveDogEvent.h"
#include "game/events/SaveGirlEvent.h"
#include "game/events/SaveMerchantEvent.h"

namespace game {

namespace {

template <class Event>
void RegisterClass(GameEventRegistry& registry, GameEventKind kind) {
  // The old entry goes first, so a second run puts this factory in place of the earlier one.
  registry.Unregister(kind);
  // Builds a new object per call, so listeners, teams and flags of one event are not carried into
  // the next.
  registry.Register(kind, [] { return std::make_shared<Event>(); });
}

}  // namespace

void RegisterRescueEvents(GameEventRegistry& registry) {
  RegisterClass<SaveDogEvent>(registry, GameEventKind::SaveDog);
  RegisterClass<SaveDoctorEvent>(registry, GameEventKind::SaveDoctor);
  RegisterClass<SaveGirlEvent>(registry, GameEventKind::SaveGirlEvent);
  RegisterClass<SaveMerchantEvent>(registry, GameEventKind::SaveMerchant);
  RegisterClass<SaveCharacterEvent>(registry, GameEventKind::SaveCharacterEvent);
}

}  // namespace game
