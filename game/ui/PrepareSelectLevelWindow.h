#pragma once
// The hub between levels: level selection, skills, the bag, save and give up (both confirmed on a panel
// that holds one pending action at a time), the purse, and after some won levels a picture story
// followed by the campaign map.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/world/CharacterData.h"

namespace game {

class PrepareSelectLevelWindow : public qf::Component {
 public:
  // Set by the template.
  qf::Ref<qf::Button> SelectLevelBtn;
  qf::Ref<qf::Button> SkillBtn;
  qf::Ref<qf::Button> BagBtn;
  qf::Ref<qf::Button> SaveBtn;
  qf::Ref<qf::Button> OverBtn;
  qf::Ref<qf::Text> IronCountText;
  qf::Ref<qf::Text> MoneyText;
  qf::Ref<qf::GameObject> ConfirmWindow;
  qf::Ref<qf::Button> ConfirmBtn;
  qf::Ref<qf::Button> CancelBtn;
  qf::Ref<qf::Text> ConfirmTxt;

  // Filled at run time.
  std::shared_ptr<CharacterData> characterData;  // the profile in memory

  // Set-up: the story or campaign map the won level earned, the buttons, the purse.
  void Start() override;
  void OnDestroy() override;

  void OnSelectLevelBtn();
  void OnSkillBtn();
  // The bag, to look at and to use what can be used between levels.
  void OnBagBtn();
  // Ask before saving ("是否保存并回到主菜单") or giving up ("是否结束本次冒险").
  void OnSaveBtn();
  void OnOverBtn();
  void OnCancelBtn();
  // Confirmed: the profile and its four dictionaries are written, the game ends, the title opens
  // with "保存成功".
  void SaveAction();
  // Confirmed: the game ends without writing anything and the title opens.
  void OverAction();
  // The story closed: the campaign map opens, the land just won highlighted.
  void OpenMapPlateWindow();

  void Fields(qf::FieldVisitor& v) override;

 private:
  void AskToConfirm(const char* question, void (PrepareSelectLevelWindow::*action)());
  void TellStory();
  bool listeningForStory_ = false;
};

}  // namespace game
