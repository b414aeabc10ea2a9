// The fighter's life bar, floating damage texts and revival.

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/physics/Shapes.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/combat/Character.h"
#include "game/core/LoadManager.h"
#include "game/overlay/CreateLifebar.h"
#include "game/overlay/HurtValueText.h"
#include "game/overlay/Lifebar.h"
#include "game/overlay/LifebarTarget.h"

namespace game {

namespace {

// What a life bar reads of a fighter. The fighter's own field names (HP, mixHP, ...) are the
// interface's operation names, so the fighter is seen through this small view.
class CharacterLifebarView final : public LifebarTarget {
 public:
  explicit CharacterLifebarView(Character& character) : character_(character) {}
  qf::GameObject* lifebarTargetObject() override { return character_.gameObject(); }
  float characterHeight() const override { return character_.characterHeight; }
  float HP() const override { return character_.HP; }
  float mixHP() const override { return character_.mixHP; }
  float balance() const override { return character_.balance(); }
  float mixBalance() const override { return character_.mixBalance; }

 private:
  Character& character_;
};

}  // namespace

void Character::CreateLifebar() {
  CharacterLifebarView view(*this);
  lifebar = game::CreateLifebar(view);
  if (lifebar) hurtTextBox = lifebar->hurtTextBox;
  hurtTextPrefab = HurtValueText::TemplatePath;
}

void Character::DrawHealthBar() {
  if (lifebar && lifebar->healthValue_Rect) Lifebar::SetHealthFill(*lifebar->healthValue_Rect, HP, mixHP);
}

void Character::DrawBalanceBar() {
  if (lifebar && lifebar->balanceValue_Rect) Lifebar::SetBalanceFill(*lifebar->balanceValue_Rect, balance_, mixBalance);
}

qf::Vec4 Character::DefaultHurtTextColor() {
  return qf::Vec4(1.0f);
}

void Character::CreateHPText(const std::string& str, const qf::Vec4& textColor) {
  if (!hurtTextBox || hurtTextPrefab.empty()) return;
  const std::optional<ObjectTemplate> source = LoadManager::Load<ObjectTemplate>(hurtTextPrefab);
  if (!source) return;
  qf::GameObject* object = source->Instantiate(&hurtTextBox->gameObject()->transform());
  if (!object) return;
  if (qf::Text* text = object->GetComponentInChildren<qf::Text>(true)) {
    text->SetText(str);
    text->color = textColor;
  }
}

void Character::Resurgence() {
  isDie = false;
  // Death flattened the body's capsule; a revived fighter stands at its full height again.
  if (myCollider && characterHeight > 0.0f) myCollider->height = characterHeight;
  HP = mixHP;
  DrawHealthBar();
  AnimatorResetTrigger("Hurt");
  AnimatorSetFloat("HP", HP);
  AnimatorSetTrigger("Resurgence");
}

}  // namespace game
