/*
 * Start turns the skill catalogue into toggles in one grid per kind; selecting one leads through
 * OnSelect to the unlock, use and take-off buttons. Their handlers edit unlockSkillIDic in the
 * shared profile, where a missing key means locked, false means unlocked but off, and true means
 * in use. SelectedSkill uses an entry's intValue as an index into skillDatas, so a skill's id must
 * equal its position in the catalogue.
 */
#include "game/ui/SkillPointWindow.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/resources/ResourceStore.h"
#include "game/core/EventCenter.h"
#include "game/core/GM.h"
#include "game/core/PathData.h"
#include "game/overlay/WindowTemplate.h"

namespace game {

namespace {

void SetLabel(qf::Button* button, const char* label) {
  if (!button) return;
  if (auto* text = button->gameObject()->GetComponentInChildren<qf::Text>(true)) text->SetText(label);
}

void Show(qf::Button* button, bool shown) {
  if (button) button->gameObject()->SetActive(shown);
}

}  // namespace

void SkillPointWindow::Fields(qf::FieldVisitor& v) {
  Component::Fields(v);
  v("CloseButton", CloseButton);
  v("UnlockButton", UnlockButton);
  v("UseButton", UseButton);
  v("DischargeButton", DischargeButton);
  v("toggleGroup", toggleGroup);
  v("gridLayoutGroups", gridLayoutGroups);
  v("SkillPointCountText", SkillPointCountText);
}

void SkillPointWindow::Start() {
  GM& gm = *GM::Instance();
  characterData = gm.GetCharacterData();
  skillPointCount = characterData->skillPoints;
  const std::optional<std::string> text = qf::ResourceStore::Instance().LoadText(PathData::AllSkillDataPath);
  if (!text) throw qf::ResourceError("resource '" + PathData::AllSkillDataPath + "' is missing");
  skillDatas = gm.GetAllSkillData(*text);

  for (const SkillData& skill : skillDatas) {
    // The kind's numeric value picks the grid, so gridLayoutGroups must follow the enum's order:
    // kind 2 goes to gridLayoutGroups[2]. A kind without a grid stops the set-up instead of
    // silently losing a skill.
    const size_t grid = static_cast<size_t>(skill.skillKind);
    if (!toggleGroup || grid >= gridLayoutGroups.size() || !gridLayoutGroups[grid]) {
      throw std::runtime_error("SkillPointWindow: no grid for the skills of kind " + std::to_string(grid));
    }
    qf::GameObject* object = InstantiateTemplate(PathData::ItemTogglePath, &gridLayoutGroups[grid]->transform());
    ShopItem* entry = object ? object->GetComponent<ShopItem>() : nullptr;
    if (!entry) throw std::runtime_error("template '" + PathData::ItemTogglePath + "' has no ShopItem");
    // The entry gets its own copy of the record; the button handlers work with the one in
    // skillDatas.
    entry->InitItem(std::make_shared<SkillData>(skill), *toggleGroup);
    // InitItem puts an entry under its group's node; a skill's entry belongs in its kind's grid.
    object->transform().SetParent(&gridLayoutGroups[grid]->transform(), false);
    object->transform().SetLocalScale(qf::Vec3(1.0f));
    // InitItem leaves intValue alone, and OnSelect and SelectedSkill identify the skill by it.
    entry->intValue = skill.id;
    object->name = "Skill" + std::to_string(skill.id);
    if (IsUnlocked(skill.id)) {
      if (entry->PriseText) entry->PriseText->SetText("");
      if (skill.skillKind == SkillKind::initiative) unlockInitiativeSkillIDList.push_back(skill.id);
    }
    if (entry->toggle) {
      entry->toggle->SetIsOnWithoutNotify(false);
      // The toggle that loses the selection reports false; only the one turned on changes the
      // buttons.
      entry->toggle->onValueChanged.AddListener([this, entry](bool on) {
        if (on) OnSelect(*entry);
      });
    }
    shopItems.emplace_back(entry);
  }

  // Until a skill is selected there is nothing to unlock or use (the group selects its first).
  Show(UnlockButton.get(), false);
  Show(UseButton.get(), false);
  if (UnlockButton) UnlockButton->onClick.AddListener([this] { OnUnlock(); });
  if (CloseButton) CloseButton->onClick.AddListener([this] { gameObject()->scene().Destroy(gameObject()); });
  RefreshPointsText();
}

bool SkillPointWindow::IsUnlocked(int id) const {
  return characterData && characterData->unlockSkillIDic.contains(id);
}

bool SkillPointWindow::IsInUse(int id) const {
  if (!characterData) return false;
  // A lookup with [] would insert the id with false, and a locked skill would then count as
  // unlocked.
  const auto it = characterData->unlockSkillIDic.find(id);
  return it != characterData->unlockSkillIDic.end() && it->second;
}

const SkillData* SkillPointWindow::SelectedSkill() const {
  const ShopItem* entry = checkItem.get();
  // Null stands for no selection or an id outside the catalogue, and the button handlers then do
  // nothing.
  if (!entry || entry->intValue < 0 || static_cast<size_t>(entry->intValue) >= skillDatas.size()) return nullptr;
  return &skillDatas[static_cast<size_t>(entry->intValue)];
}

void SkillPointWindow::OnSelect(ShopItem& entry) {
  checkItem = &entry;
  if (!IsUnlocked(entry.intValue)) {
    Show(UnlockButton.get(), true);
    Show(UseButton.get(), false);
    return;
  }
  Show(UnlockButton.get(), false);
  ShowUseButton(IsInUse(entry.intValue));
}

void SkillPointWindow::ShowUseButton(bool inUse) {
  if (!UseButton) return;
  Show(UseButton.get(), true);
  // One button serves both actions, so the earlier listener must go first; otherwise a single
  // click could run both OnUse and OnUnuse.
  UseButton->onClick.RemoveAllListeners();
  if (inUse) {
    UseButton->onClick.AddListener([this] { OnUnuse(); });
    SetLabel(UseButton.get(), "卸下");
  } else {
    UseButton->onClick.AddListener([this] { OnUse(); });
    SetLabel(UseButton.get(), "使用");
  }
}

void SkillPointWindow::TakeOffInitiativeSkills() {
  // The list holds only ids that are already unlocked, so [id] changes existing keys and never
  // unlocks a skill by inserting one.
  for (int id : unlockInitiativeSkillIDList) characterData->unlockSkillIDic[id] = false;
}

void SkillPointWindow::OnUnlock() {
  const SkillData* skill = SelectedSkill();
  if (!skill || IsUnlocked(skill->id)) return;
  // Points equal to the price are enough: with 3 points a price of 3 passes, while 4 opens the
  // message and changes nothing.
  if (skillPointCount < skill->price) {
    GM::Instance()->Windows().OpenMessageWindow("技能点不够");
    return;
  }
  // The window keeps its own count, so it is lowered by the same amount as the broadcast: 5 points
  // and a price of 2 send -2 and show 3.
  EventCenter::Broadcast(EventName::ChangeSkillPoints, -skill->price);
  skillPointCount -= skill->price;
  RefreshPointsText();
  if (skill->skillKind == SkillKind::initiative) {
    // The others are taken off before this skill is listed and marked; in the reverse order the
    // loop would switch off the new skill too.
    TakeOffInitiativeSkills();
    unlockInitiativeSkillIDList.push_back(skill->id);
  }
  characterData->unlockSkillIDic[skill->id] = true;
  if (ShopItem* entry = checkItem.get(); entry && entry->PriseText) entry->PriseText->SetText("");
  if (skill->action) skill->action(skill->id);
  Show(UnlockButton.get(), false);
  ShowUseButton(true);
}

void SkillPointWindow::OnUse() {
  const SkillData* skill = SelectedSkill();
  if (!skill || !IsUnlocked(skill->id)) return;
  // This skill is in the list as well, so the take-off must come before it is marked in use, or it
  // would end up off.
  if (skill->skillKind == SkillKind::initiative) TakeOffInitiativeSkills();
  if (skill->action) {
    skill->action(skill->id);
  } else {
    characterData->unlockSkillIDic[skill->id] = true;
  }
  ShowUseButton(true);
}

void SkillPointWindow::OnUnuse() {
  const SkillData* skill = SelectedSkill();
  if (!skill || !IsUnlocked(skill->id)) return;
  // The key stays with the value false. Erasing it would lock the skill again and make the player
  // pay for it a second time.
  characterData->unlockSkillIDic[skill->id] = false;
  ShowUseButton(false);
}

void SkillPointWindow::RefreshPointsText() {
  if (SkillPointCountText) SkillPointCountText->SetText("技能点：" + std::to_string(skillPointCount));
}

}  // namespace game
