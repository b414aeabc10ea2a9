#include "game/ui/StartWindow.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GM.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {

void PlaceAt(qf::Button* button, float y) {
  if (button) qf::RectOf(*button->gameObject()).SetAnchoredPosition(qf::Vec2(150.0f, y));
}

}  // namespace

void StartWindow::Fields(qf::FieldVisitor& v) {
  Component::Fields(v);
  v("NewGameBtn", NewGameBtn);
  v("LoadGameBtn", LoadGameBtn);
  v("GameRuleBtn", GameRuleBtn);
  v("SettingBtn", SettingBtn);
}

void StartWindow::Start() {
  if (NewGameBtn) NewGameBtn->onClick.AddListener([this] { OnNewGame(); });
  fileCharacterData = GM::Instance()->GetFileCharacterData();
  if (fileCharacterData) {
    if (LoadGameBtn) {
      LoadGameBtn->gameObject()->SetActive(true);
      LoadGameBtn->onClick.AddListener([this] { OnLoadGame(); });
    }
    PlaceAt(GameRuleBtn.get(), 160.0f);
    PlaceAt(SettingBtn.get(), 60.0f);
  } else {
    if (LoadGameBtn) LoadGameBtn->gameObject()->SetActive(false);
    PlaceAt(GameRuleBtn.get(), 260.0f);
    PlaceAt(SettingBtn.get(), 160.0f);
  }
  if (GameRuleBtn) GameRuleBtn->onClick.AddListener([] { UIManager::uIManager->OpenGameRuleWindow(); });
  if (SettingBtn) SettingBtn->onClick.AddListener([] { UIManager::uIManager->OpenSettingWindow(); });
}

void StartWindow::OnNewGame() {
  GM::Instance()->Init();
  UIManager::uIManager->OpenPrepareSelectLevelWindow();
  Close();
}

void StartWindow::OnLoadGame() {
  if (!fileCharacterData || !GM::Instance()->LoadSavedGame()) {
    UIManager::uIManager->OpenMessageWindow("无存档");
    return;
  }
  UIManager::uIManager->OpenPrepareSelectLevelWindow();
  Close();
}

void StartWindow::Close() {
  gameObject()->scene().Destroy(gameObject());
}

}  // namespace game
