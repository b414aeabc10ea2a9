#pragma once
// The window manager: the one place where every window of the game is opened. A window is an
// object template under a PathData path; opening it instantiates the template as the last child
// of the manager's node (drawn above every window opened before), stretches it over that node and
// keeps its component in the window's field. Fields keep the last instance of each kind after it
// has closed itself; a closed window tests as absent.

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/GameWindows.h"
#include "game/core/LevelParticipant.h"
#include "game/core/Providers.h"
#include "game/world/AwardData.h"
#include "game/world/DiaLogData.h"

namespace game {

class PlayerC;
class AnimationWindow;
class BagWindow;
class CharacterGetWindow;
class ClearingWindow;
class DialogWindow;
class FightPanel;
class GameRuleWindow;
class GetItemTip;
class InnWindow;
class MapPlateWindow;
class MessageWindow;
class PlayerDeadWindow;
class PrepareSelectLevelWindow;
class PrepareWindow;
class ScrollReportWindow;
class SelectLevelWindow;
class SettingWindow;
class SkillPointWindow;
class SmithyWindow;
class StartWindow;

class UIManager : public qf::Component, public GameWindows, public LevelParticipant {
 public:
  // The single instance, set when the manager awakes (before any window's set-up).
  static inline qf::Ref<UIManager> uIManager;

  qf::Ref<qf::AudioSource> audioSource;
  std::map<std::string, std::shared_ptr<const qf::AudioClip>> audioClipDic;
  // Open modal windows; the bag and clearing windows remove themselves (RemoveFromUIList).
  std::vector<qf::Ref<qf::GameObject>> UIList;
  std::deque<std::string> ScrollReportWindowStringList;  // pending report lines, oldest first
  // Every item notice (OpenGetItemTip) since the battle HUD of the level opened, in order: the
  // items the level gave, which the victory settlement lists.
  std::vector<AwardInfo> levelItemList;
  qf::Ref<FightPanel> fightPanel;
  qf::Ref<ClearingWindow> clearingWindow;
  qf::Ref<BagWindow> bagWindow;
  qf::Ref<PrepareWindow> prepareWindow;
  qf::Ref<InnWindow> innWindow;
  qf::Ref<SmithyWindow> smithyWindow;
  qf::Ref<SelectLevelWindow> selectLevelWindow;
  qf::Ref<MessageWindow> messageWindow;
  qf::Ref<DialogWindow> dialogWindow;
  qf::Ref<ScrollReportWindow> scrollReportWindow;
  qf::Ref<CharacterGetWindow> characterGetWindow;
  qf::Ref<GetItemTip> getItemTip;
  qf::Ref<SkillPointWindow> skillPointWindow;
  qf::Ref<StartWindow> startWindow;
  qf::Ref<PrepareSelectLevelWindow> prepareSelectLevelWindow;
  qf::Ref<PlayerDeadWindow> playerDeadWindow;
  qf::Ref<AnimationWindow> animationWindow;
  qf::Ref<MapPlateWindow> mapPlateWindow;
  qf::Ref<GameRuleWindow> gameRuleWindow;
  qf::Ref<SettingWindow> settingWindow;

  // Opening routines.
  void OpenFightPanel() override;
  void OpenFightPanelModel() override;
  void OpenClearingWindow() override;
  void OpenBagWindow() override;
  void OpenPrepareWindow();
  void OpenInnWindow();
  void OpenSmithyWindow();
  void OpenSelectLevelWindow();
  void OpenMessageWindow(const std::string& text) override;
  void OpenDialogWindow(const DiaLogData& diaLogData) override;
  void OpenScrollReportWindow(const std::string& text) override;
  void OpenCharacterGetWindow(const std::string& text, const qf::Vec3& pos, const qf::Vec4& color) override;
  void OpenGetItemTip(const AwardInfo& awardInfo) override;
  void OpenSkillPointWindow();
  void OpenStartWindow() override;
  void OpenPrepareSelectLevelWindow();
  void OpenPlayerDeadWindow(qf::Ref<PlayerC> playerC);
  void OpenAnimationWindow(std::vector<std::pair<DiaLogData, std::string>> diaLogDataSpriteList);
  void OpenMapPlateWindow(const std::map<int, int>& mapUniformityDic, int mapPlateIndex);
  void OpenGameRuleWindow();
  void OpenSettingWindow() override;

  // Plays the interface clip stored under key, cutting off the one playing. Only "GetAward" is
  // used; an unknown key is a programming fault (logged as an error, nothing plays).
  void PlayAudio(const std::string& key);

  // A modal window closed: it leaves UIList, and once the list is empty GM.isUI is cleared.
  void RemoveFromUIList(qf::GameObject* window);

  // GameWindows: the death window for GM.playerO; every open window destroyed, last first.
  void OpenPlayerDeadWindow() override;
  void CloseAllWindows() override;
  // LevelParticipant: the end of a level destroys the battle HUD.
  void OnLevelCleanup(GM& gm) override;

  // Sets uIManager and provides the game manager with its windows.
  void Awake() override;
  // Takes the node's sound source (at the game's volume) and loads the interface clips.
  void Start() override;
  void OnDestroy() override;
  void Fields(qf::FieldVisitor& v) override;

 private:
  // The window component of a new instance of the template, stored in field, the instance the last
  // child of the manager's node (drawn above every open window). A missing template, or one
  // without the component, is an error.
  template <class W>
  W* Instantiate(const std::string& path, qf::Ref<W>& field);
  // A window covers the manager's node: local scale 1, local position 0, both corner offsets 0.
  static void Stretch(qf::GameObject& window);
  void GiveRockerToPlayer();
  ProviderRegistration windowsRegistration_;
  ProviderRegistration participantRegistration_;
  void DestroyLiveLevelSelection();
};

}  // namespace game
