#include "game/ui/StartWindow.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GM.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {

// Moves a button up by `dy` reference units from where the template put it.
void MoveUp(qf::Button* button, float dy) {
  if (!button) return;
  qf::RectTransform& rect = qf::RectOf(*button->gameObject());
  rect.SetAnchoredPosition(rect.anchoredPosition() + qf::Vec2(0.0f, dy));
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
  } else {
    // The template lays the column out with the load button; without it the buttons below move
    // up into its place, by one row of the column.
    float row = kShiftWithoutSave;
    if (LoadGameBtn) {
      LoadGameBtn->gameObject()->SetActive(false);
      if (GameRuleBtn) {
        row = qf::RectOf(*LoadGameBtn->gameObject()).anchoredPosition().y -
              qf::RectOf(*GameRuleBtn->gameObject()).anchoredPosition().y;
      }
    }
    MoveUp(GameRuleBtn.get(), row);
    MoveUp(SettingBtn.get(), row);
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
