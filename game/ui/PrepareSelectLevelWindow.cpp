/*
 * Runs the hub between levels. Start takes the profile, lets TellStory open a picture story or the
 * campaign map, then connects the buttons and writes the purse. Saving and giving up both pass
 * through AskToConfirm, which loads the chosen action into the shared confirm button. When a story
 * plays, the map waits for the OverAnimationWindow event, and listeningForStory_ records whether
 * that listener is still registered.
 */
#include "game/ui/PrepareSelectLevelWindow.h"

#include <utility>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Scene.h"
#include "game/core/EventCenter.h"
#include "game/core/GM.h"
#include "game/core/PathData.h"
#include "game/ui/UIManager.h"
#include "game/world/HubStory.h"
#include "game/world/LevelSelectionRules.h"

namespace game {

namespace {

// Looks the item up with find, since operator[] would add a zero entry to the profile's bag. A
// missing item counts as 0.
int BagCount(const CharacterData& profile, int item) {
  const auto it = profile.bag.find(item);
  return it == profile.bag.end() ? 0 : it->second;
}

int LandCount() {
  return static_cast<int>(PathData::mapDatas.size());
}

}  // namespace

void PrepareSelectLevelWindow::Fields(qf::FieldVisitor& v) {
  Component::Fields(v);
  v("SelectLevelBtn", SelectLevelBtn);
  v("SkillBtn", SkillBtn);
  v("BagBtn", BagBtn);
  v("SaveBtn", SaveBtn);
  v("OverBtn", OverBtn);
  v("IronCountText", IronCountText);
  v("MoneyText", MoneyText);
  v("ConfirmWindow", ConfirmWindow);
  v("ConfirmBtn", ConfirmBtn);
  v("CancelBtn", CancelBtn);
  v("ConfirmTxt", ConfirmTxt);
}

void PrepareSelectLevelWindow::Start() {
  // Must come before TellStory and the purse texts, which dereference the profile.
  characterData = GM::Instance()->GetCharacterData();
  TellStory();
  if (SelectLevelBtn) SelectLevelBtn->onClick.AddListener([this] { OnSelectLevelBtn(); });
  if (SaveBtn) SaveBtn->onClick.AddListener([this] { OnSaveBtn(); });
  if (SkillBtn) SkillBtn->onClick.AddListener([this] { OnSkillBtn(); });
  if (BagBtn) BagBtn->onClick.AddListener([this] { OnBagBtn(); });
  if (OverBtn) OverBtn->onClick.AddListener([this] { OnOverBtn(); });
  if (CancelBtn) CancelBtn->onClick.AddListener([this] { OnCancelBtn(); });
  // Item 1 is the coins and item 2 the iron. Both texts are written just once here, so they do not
  // follow later changes to the bag.
  if (MoneyText) MoneyText->SetText("铜钱：" + std::to_string(BagCount(*characterData, 1)));
  if (IronCountText) IronCountText->SetText("铁块：" + std::to_string(BagCount(*characterData, 2)));
}

void PrepareSelectLevelWindow::TellStory() {
  GM& gm = *GM::Instance();
  if (!gm.mapData) return;  // no level has been played in this game yet
  // A profile without the dictionary counts as holding no land.
  const std::map<int, int> standing = characterData->mapUniformityDic.value_or(std::map<int, int>{});
  const int held = static_cast<int>(HeldLands(standing, LandCount()).size());
  const HubStory story = HubStoryAfter(gm.levelType, held, LandCount());
  if (story == HubStory::none) return;
  // This story has no pictures, so the map opens directly and no listener is registered.
  if (story == HubStory::mapPlate) {
    OpenMapPlateWindow();
    return;
  }
  std::vector<std::pair<DiaLogData, std::string>> lines;
  for (const StoryLine& line : HubStoryLines(story, gm.mapData->name)) {
    DiaLogData dialog;
    dialog.desc = line.text;
    // The portrait path is built from the speaker's name: a speaker "X" gives the common prefix
    // followed by "XHeadPortrait".
    dialog.sprite = PathData::CharacterHeadPortraitPath + line.speaker + "HeadPortrait";
    lines.emplace_back(dialog, line.background);
  }
  UIManager::uIManager->OpenAnimationWindow(std::move(lines));
  EventCenter::AddListener(EventName::OverAnimationWindow,
                           CallBack<>(this, &PrepareSelectLevelWindow::OpenMapPlateWindow));
  // Set together with the registration, so that the listener is removed once, either when the map
  // opens or in OnDestroy.
  listeningForStory_ = true;
  // Every land is held: there is no further level to choose.
  if (story == HubStory::ending && SelectLevelBtn) SelectLevelBtn->gameObject()->SetActive(false);
}

// Reached directly from TellStory or through the event. In the second case the listener is removed
// first, so a later animation window closing does not open the map again.
void PrepareSelectLevelWindow::OpenMapPlateWindow() {
  if (listeningForStory_) {
    EventCenter::RemoveListener(EventName::OverAnimationWindow,
                                CallBack<>(this, &PrepareSelectLevelWindow::OpenMapPlateWindow));
    listeningForStory_ = false;
  }
  const GM& gm = *GM::Instance();
  UIManager::uIManager->OpenMapPlateWindow(characterData->mapUniformityDic.value_or(std::map<int, int>{}),
                                           gm.mapData ? gm.mapData->id : -1);
}

// The listener is bound to this object. If the window goes while the story is still showing,
// leaving it registered would make the event call a destroyed window.
void PrepareSelectLevelWindow::OnDestroy() {
  if (listeningForStory_) {
    EventCenter::RemoveListener(EventName::OverAnimationWindow,
                                CallBack<>(this, &PrepareSelectLevelWindow::OpenMapPlateWindow));
    listeningForStory_ = false;
  }
}

void PrepareSelectLevelWindow::OnSelectLevelBtn() {
  UIManager::uIManager->OpenSelectLevelWindow();
  gameObject()->scene().Destroy(gameObject());
}

void PrepareSelectLevelWindow::OnSkillBtn() {
  UIManager::uIManager->OpenSkillPointWindow();
}

void PrepareSelectLevelWindow::OnBagBtn() {
  UIManager::uIManager->OpenBagWindow();
}

// The action is a member function pointer captured by value, so one panel serves every question.
// The panel is shown last, once its button and text match the question.
void PrepareSelectLevelWindow::AskToConfirm(const char* question, void (PrepareSelectLevelWindow::*action)()) {
  if (ConfirmBtn) {
    // One pending action at a time: a new question replaces the one asked before.
    ConfirmBtn->onClick.RemoveAllListeners();
    ConfirmBtn->onClick.AddListener([this, action] { (this->*action)(); });
  }
  if (ConfirmTxt) ConfirmTxt->SetText(question);
  if (ConfirmWindow) ConfirmWindow->SetActive(true);
}

void PrepareSelectLevelWindow::OnSaveBtn() {
  AskToConfirm("是否保存并回到主菜单", &PrepareSelectLevelWindow::SaveAction);
}

void PrepareSelectLevelWindow::OnOverBtn() {
  AskToConfirm("是否结束本次冒险", &PrepareSelectLevelWindow::OverAction);
}

void PrepareSelectLevelWindow::OnCancelBtn() {
  // Drops the pending action along with the panel, so the confirm button holds nothing until the
  // next question.
  if (ConfirmBtn) ConfirmBtn->onClick.RemoveAllListeners();
  if (ConfirmWindow) ConfirmWindow->SetActive(false);
}

void PrepareSelectLevelWindow::SaveAction() {
  // Writes the profile and its dictionaries, ends the game (which closes every window, this one
  // too), opens the title and says "保存成功".
  GM::Instance()->SaveGameFromHub();
}

void PrepareSelectLevelWindow::OverAction() {
  GM::Instance()->OverThisGame();
  UIManager::uIManager->OpenStartWindow();
}

}  // namespace game
