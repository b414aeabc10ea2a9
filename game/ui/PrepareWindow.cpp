/*
 * Prepares the props for the coming level and starts it. The prop panel is built on its first
 * opening; after that, selecting an entry sets checkItem and switches the use button between
 * choosing and taking off. The chosen ids live in propIDTextDic together with their grid labels,
 * and OnStartGame passes them to LevelStart. That optional also tells whether the panel was ever
 * opened, so an empty list and no list are different states.
 */
#include "game/ui/PrepareWindow.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GM.h"
#include "game/core/LevelStart.h"
#include "game/core/PathData.h"
#include "game/overlay/WindowTemplate.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {

void SetLabel(qf::Button* button, const char* label) {
  if (!button) return;
  if (auto* text = button->gameObject()->GetComponentInChildren<qf::Text>(true)) text->SetText(label);
}

}  // namespace

void PrepareWindow::Fields(qf::FieldVisitor& v) {
  Component::Fields(v);
  v("StartGameBtn", StartGameBtn);
  v("UsePropBtn", UsePropBtn);
  v("SkillBtn", SkillBtn);
  v("SettingBtn", SettingBtn);
  v("PropWindow", PropWindow);
  v("toggleGroup", toggleGroup);
  v("UseBtn", UseBtn);
  v("ClosePropWindowBtn", ClosePropWindowBtn);
  v("GridLayoutGroup", GridLayoutGroup);
}

void PrepareWindow::Start() {
  if (StartGameBtn) StartGameBtn->onClick.AddListener([this] { OnStartGame(); });
  if (UsePropBtn) UsePropBtn->onClick.AddListener([this] { OnUsePropBtn(); });
  if (SkillBtn) SkillBtn->onClick.AddListener([] { UIManager::uIManager->OpenSkillPointWindow(); });
  if (SettingBtn) SettingBtn->onClick.AddListener([] { UIManager::uIManager->OpenSettingWindow(); });
}

void PrepareWindow::OnUsePropBtn() {
  // An unset optional means the panel is not built yet. The block therefore runs once, which keeps
  // entries and the close listener from being added twice and earlier choices from being lost on
  // reopening.
  if (!propIDTextDic) {
    const std::shared_ptr<CharacterData> profile = GM::Instance()->GetCharacterData();
    // A copy taken at the first opening; later changes to the profile's props do not reach the
    // panel.
    ownedProp.assign(profile->ownedPropDic.begin(), profile->ownedPropDic.end());
    shopItems.clear();
    propIDTextDic.emplace();
    BuildEntries();
    if (ClosePropWindowBtn) {
      ClosePropWindowBtn->onClick.AddListener([this] {
        if (PropWindow) PropWindow->SetActive(false);
      });
    }
  }
  if (PropWindow) PropWindow->SetActive(true);
}

// Makes one toggle for each owned prop. An id missing from the catalogue is logged and skipped,
// while a template that gives no ShopItem throws, since no entry could be built at all.
void PrepareWindow::BuildEntries() {
  if (!toggleGroup) return;
  const GM& gm = *GM::Instance();
  for (const auto& [id, count] : ownedProp) {
    const auto record = gm.propDataDic.find(id);
    if (record == gm.propDataDic.end()) {
      qf::log::Warning("PrepareWindow: owned prop " + std::to_string(id) + " is not in the catalogue");
      continue;
    }
    qf::GameObject* object = InstantiateTemplate(PathData::ItemTogglePath, &toggleGroup->transform());
    ShopItem* entry = object ? object->GetComponent<ShopItem>() : nullptr;
    if (!entry) throw std::runtime_error("template '" + PathData::ItemTogglePath + "' has no ShopItem");
    entry->InitItem(record->second, *toggleGroup);
    // The entry carries the prop's id here; OnSelect, OnUse and OnUnUse all identify the prop by
    // it.
    entry->intValue = id;
    object->name = "Prop" + std::to_string(id);
    if (entry->toggle) {
      entry->toggle->onValueChanged.AddListener([this, entry](bool on) {
        if (on) OnSelect(*entry);
      });
      // Switched off without notifying because the listener is already attached, so building the
      // list selects nothing.
      entry->toggle->SetIsOnWithoutNotify(false);
    }
    // Two of prop 7 read "[7, 2]".
    if (entry->PriseText) entry->PriseText->SetText("[" + std::to_string(id) + ", " + std::to_string(count) + "]");
    shopItems.emplace_back(entry);
  }
}

// Searches the list linearly, as it is kept in the order chosen and not by id. False while the
// panel has never been opened.
bool PrepareWindow::IsChosen(int id) const {
  return propIDTextDic && std::any_of(propIDTextDic->begin(), propIDTextDic->end(),
                                      [id](const auto& chosen) { return chosen.first == id; });
}

void PrepareWindow::SetUseButton(bool chosen) {
  if (!UseBtn) return;
  // The old handler must go first; otherwise a click would run both choosing and taking off, or
  // the same one several times.
  UseBtn->onClick.RemoveAllListeners();
  if (chosen) {
    UseBtn->onClick.AddListener([this] { OnUnUse(); });
    SetLabel(UseBtn.get(), "卸下");
  } else {
    UseBtn->onClick.AddListener([this] { OnUse(); });
    SetLabel(UseBtn.get(), "使用");
  }
}

// Called only when a toggle turns on. Turning one off leaves checkItem as it was, so the use
// button keeps acting on the last entry selected.
void PrepareWindow::OnSelect(ShopItem& entry) {
  checkItem = qf::Ref<ShopItem>(&entry);
  SetUseButton(IsChosen(entry.intValue));
}

void PrepareWindow::OnUse() {
  ShopItem* entry = checkItem.get();
  // A prop can be chosen once however many are owned: with three of prop 7, a second use of it
  // returns here.
  if (!entry || !propIDTextDic || !GridLayoutGroup || IsChosen(entry->intValue)) return;
  qf::Scene& scene = gameObject()->scene();
  qf::GameObject* node = scene.CreateObject("PropText", &GridLayoutGroup->transform());
  qf::RectOf(*node);
  auto* label = node->AddComponent<qf::Text>();
  label->fontSize = 30;
  label->color = qf::Vec4(0.118f, 0.106f, 0.094f, 1.0f);  // ink
  label->alignment = qf::TextAnchor::MiddleCenter;
  // The label is only for display and should not catch clicks.
  label->raycastTarget = false;
  // Falls back to the id when the entry has no item data.
  label->SetText(entry->itemData ? entry->itemData->name : std::to_string(entry->intValue));
  propIDTextDic->emplace_back(entry->intValue, qf::Ref<qf::Text>(label));
  // The same entry stays selected, so the button must now offer to take it off.
  SetUseButton(true);
}

void PrepareWindow::OnUnUse() {
  ShopItem* entry = checkItem.get();
  if (!entry || !propIDTextDic) return;
  const auto chosen = std::find_if(propIDTextDic->begin(), propIDTextDic->end(),
                                   [id = entry->intValue](const auto& c) { return c.first == id; });
  if (chosen == propIDTextDic->end()) return;
  // The label is destroyed before the erase, because the erase invalidates the iterator that leads
  // to it. The remaining choices keep their order.
  if (qf::Text* label = chosen->second.get()) gameObject()->scene().Destroy(label->gameObject());
  propIDTextDic->erase(chosen);
  SetUseButton(false);
}

std::vector<int> PrepareWindow::ChosenPropIds() const {
  std::vector<int> ids;
  if (propIDTextDic) {
    for (const auto& [id, label] : *propIDTextDic) ids.push_back(id);
  }
  return ids;
}

void PrepareWindow::OnStartGame() {
  GM& gm = *GM::Instance();
  LevelStart& start = gm.providers.Require<LevelStart>();
  if (StartGameBtn) StartGameBtn->gameObject()->SetActive(false);
  // Stays unset if the panel was never opened; opened with nothing chosen, it holds an empty list.
  // StartLevel receives that difference.
  std::optional<std::vector<int>> chosen;
  if (propIDTextDic) chosen = ChosenPropIds();
  if (UsePropBtn) UsePropBtn->gameObject()->SetActive(false);
  if (SkillBtn) SkillBtn->gameObject()->SetActive(false);
  start.StartLevel(gm, chosen);
  // The window goes last, after its choices have been copied out and the level started.
  gameObject()->scene().Destroy(gameObject());
}

}  // namespace game
