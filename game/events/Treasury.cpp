/*
 * Opens a treasury's door on its guard's death and pays for boxes struck with a weapon. Start
 * hands one shared, constant award table to the boxes and registers for kills. SetEnemy may come
 * before or after Start, since the guard is compared when a kill arrives, but both must precede
 * his death.
 */
#include "game/events/Treasury.h"

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "game/combat/Character.h"
#include "game/combat/Weapon.h"
#include "game/core/EventCenter.h"
#include "game/core/GM.h"
#include "game/core/PathData.h"

namespace game {

void TreasureBox::OnTriggerEnter(qf::Collider* other) {
  if (paid_ || !awardData || !other) return;
  qf::GameObject* object = other->gameObject();
  if (!object || object->tag != kPlayerWeaponsTag) return;
  const Weapon* weapon = object->GetComponent<Weapon>();
  if (!weapon || !weapon->character || weapon->character->characterState != CharacterState::attack) return;
  // Raised before the award is drawn, so another contact before the box is gone pays nothing.
  paid_ = true;
  GM::Instance()->GetRandomAward(*awardData);
  gameObject()->scene().Destroy(gameObject());
}

void Treasury::SetEnemy(Character* character) {
  enemyCharacter = character;
}

void Treasury::Start() {
  auto table = std::make_shared<const AwardData>(
      GMStorage::ResourcesJsonToObj<AwardData>(PathData::TreasuryTreasureBoxAwardDataPath));
  const auto& children = transform().children();
  if (!children.empty()) doorObj = children[0]->gameObject();
  // Child 0 is the door, so boxes start at 1; with five children the loop ends after index 4.
  for (std::size_t i = 1; i <= kBoxCount && i < children.size(); ++i) {
    if (auto* box = children[i]->gameObject()->GetComponent<TreasureBox>()) box->SetAwardData(table);
  }
  EventCenter::AddListener(EventName::killed, CallBack<Character*>(this, &Treasury::OnKilled));
  listening_ = true;
}

void Treasury::OnKilled(Character* character) {
  if (!character || character != enemyCharacter.get()) return;
  StopListening();
  if (doorObj) doorObj->scene().Destroy(doorObj.get());
}

void Treasury::StopListening() {
  // OnKilled and OnDestroy both call this; the flag makes the second call do nothing and covers a
  // treasury destroyed before Start.
  if (!listening_) return;
  listening_ = false;
  EventCenter::RemoveListener(EventName::killed, CallBack<Character*>(this, &Treasury::OnKilled));
}

void Treasury::OnDestroy() {
  StopListening();
}

}  // namespace game
