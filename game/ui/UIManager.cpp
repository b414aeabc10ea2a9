/*
 * Opens the game's windows from templates and keeps the state they share. An opening routine
 * instantiates a template under the manager's node, hands over the data the window needs and
 * stretches it; the item tip skips the stretch. Awake publishes the instance and registers it with
 * the game manager, while Start collects the sound source and the clips, so PlayAudio finds a clip
 * only after Start. Opening the battle HUD empties the item list that item tips then fill.
 * OnDestroy takes back what Awake registered.
 */
#include "game/ui/UIManager.h"

#include <stdexcept>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/PlayerO.h"
#include "game/core/GM.h"
#include "game/core/PathData.h"
#include "game/hud/FightPanel.h"
#include "game/overlay/WindowTemplate.h"
#include "game/ui/AnimationWindow.h"
#include "game/ui/BagWindow.h"
#include "game/ui/CharacterGetWindow.h"
#include "game/ui/ClearingWindow.h"
#include "game/ui/DialogWindow.h"
#include "game/ui/GameRuleWindow.h"
#include "game/ui/GetItemTip.h"
#include "game/ui/InnWindow.h"
#include "game/ui/MapPlateWindow.h"
#include "game/ui/MessageWindow.h"
#include "game/ui/PlayerDeadWindow.h"
#include "game/ui/PrepareSelectLevelWindow.h"
#include "game/ui/PrepareWindow.h"
#include "game/ui/ScrollReportWindow.h"
#include "game/ui/SelectLevelWindow.h"
#include "game/ui/SettingWindow.h"
#include "game/ui/SkillPointWindow.h"
#include "game/ui/SmithyWindow.h"
#include "game/ui/StartWindow.h"

namespace game {

namespace {

// "AudioClip/GetAward" -> "GetAward".
std::string ClipName(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// W must be a complete type here, which is why the window headers are included above while the
// class header only declares them.
template <class W>
W* UIManager::Instantiate(const std::string& path, qf::Ref<W>& field) {
  // A missing template is a packaging fault: it stops the opening instead of reaching a null window.
  qf::GameObject* object = InstantiateTemplate(path, &transform());
  if (!object) throw qf::ResourceError("window template '" + path + "' is missing");
  W* window = object->GetComponent<W>();
  if (!window) {
    // The instance already hangs under the manager's node, so it is destroyed before the throw;
    // otherwise an object that no field refers to would stay there.
    gameObject()->scene().Destroy(object);
    throw qf::ResourceError("window template '" + path + "' has no window component");
  }
  // Written only after both checks, so a failed opening leaves the reference to the earlier window
  // of this kind.
  field = window;
  object->transform().SetAsLastSibling();
  return window;
}

// The anchors stay as the template has them; zero offsets fill the node when those anchors lie on
// its corners.
void UIManager::Stretch(qf::GameObject& window) {
  window.transform().SetLocalScale(qf::Vec3(1.0f));
  window.transform().SetLocalPosition(qf::Vec3(0.0f));
  qf::RectTransform& rect = qf::RectOf(window);
  rect.SetOffsetMin(qf::Vec2(0.0f));
  rect.SetOffsetMax(qf::Vec2(0.0f));
}

// Runs after Instantiate has stored the new panel, since it reads fightPanel. Without a player it
// does nothing; without a panel the player gets an empty reference instead of keeping the old one.
void UIManager::GiveRockerToPlayer() {
  GM& gm = *GM::Instance();
  if (gm.playerO) gm.playerO->rocker = fightPanel ? fightPanel->rocker : qf::Ref<Rocker>();
}

// The inn and smithy routines call this once their own window exists, so if that opening throws,
// the level selection is still there.
void UIManager::DestroyLiveLevelSelection() {
  if (selectLevelWindow) gameObject()->scene().Destroy(selectLevelWindow->gameObject());
}

void UIManager::OpenFightPanel() {
  levelItemList.clear();
  FightPanel* panel = Instantiate(PathData::FightPanelPath, fightPanel);
  Stretch(*panel->gameObject());
  qf::log::Info("OpenFightPanel");
  GiveRockerToPlayer();
}

void UIManager::OpenFightPanelModel() {
  levelItemList.clear();
  FightPanel* panel = Instantiate(PathData::FightPanelPath, fightPanel);
  Stretch(*panel->gameObject());
  qf::log::Info("OpenFightPanel");
  GiveRockerToPlayer();
  if (panel->MiniMapObj) panel->MiniMapObj->SetActive(false);
}

void UIManager::OpenClearingWindow() {
  qf::log::Info("OpenClearingWindow");
  Stretch(*Instantiate(PathData::ClearingWindowPath, clearingWindow)->gameObject());
  // Set last, so an opening that throws does not leave the flag on; RemoveFromUIList is where this
  // class clears it.
  GM::Instance()->isUI = true;
}

void UIManager::OpenBagWindow() {
  qf::log::Info("OpenBagWindow");
  Stretch(*Instantiate(PathData::BagWindowPath, bagWindow)->gameObject());
  GM::Instance()->isUI = true;
}

void UIManager::OpenPrepareWindow() {
  qf::log::Info("OpenPrepareWindow");
  Stretch(*Instantiate(PathData::PrepareWindowPath, prepareWindow)->gameObject());
}

void UIManager::OpenInnWindow() {
  qf::log::Info("OpenInnWindow");
  Stretch(*Instantiate(PathData::InnWindowPath, innWindow)->gameObject());
  DestroyLiveLevelSelection();
}

void UIManager::OpenSmithyWindow() {
  qf::log::Info("OpenSmithyWindow");
  Stretch(*Instantiate(PathData::SmithyWindowPath, smithyWindow)->gameObject());
  DestroyLiveLevelSelection();
}

void UIManager::OpenSelectLevelWindow() {
  qf::log::Info("OpenSelectLevelWindow");
  Stretch(*Instantiate(PathData::SelectLevelWindowPath, selectLevelWindow)->gameObject());
}

void UIManager::OpenMessageWindow(const std::string& text) {
  qf::log::Info("OpenMessageWindow");
  MessageWindow* window = Instantiate(PathData::MessageWindowPath, messageWindow);
  window->text = text;
  Stretch(*window->gameObject());
}

void UIManager::OpenDialogWindow(const DiaLogData& diaLogData) {
  qf::log::Info("OpenDialogWindow");
  DialogWindow* window = Instantiate(PathData::DialogWindowPath, dialogWindow);
  window->Init(diaLogData);
  Stretch(*window->gameObject());
}

void UIManager::OpenScrollReportWindow(const std::string& text) {
  // Queued before the check so that both branches find the line in place: a live window is told
  // through SetTextContent, a new one is created with the line already waiting. Two reports in a
  // row thus share one window while it lives.
  ScrollReportWindowStringList.push_back(text);
  if (scrollReportWindow) {
    scrollReportWindow->SetTextContent();
    return;
  }
  qf::log::Info("OpenScrollReportWindow");
  Stretch(*Instantiate(PathData::ScrollReportWindowPath, scrollReportWindow)->gameObject());
}

void UIManager::OpenCharacterGetWindow(const std::string& text, const qf::Vec3& pos, const qf::Vec4& color) {
  qf::log::Info("OpenCharacterGetWindow");
  CharacterGetWindow* window = Instantiate(PathData::CharacterGetWindowPath, characterGetWindow);
  window->Init(text, pos, color);
  Stretch(*window->gameObject());
}

void UIManager::OpenGetItemTip(const AwardInfo& awardInfo) {
  GetItemTip* tip = Instantiate(PathData::GetItemTipPath, getItemTip);
  PlayAudio("GetAward");
  // Attached under the manager's node as its last child, so it shows over the settlement that
  // pays the award (under it the tip would be hidden); unlike a window it keeps its template's
  // placement (no stretch) and writes no log line.
  tip->awardInfo = awardInfo;
  // Repeated awards are not merged: the same award twice gives two entries. The entry is added
  // after the tip exists, so a missing template adds none.
  levelItemList.push_back(awardInfo);
}

void UIManager::OpenSkillPointWindow() {
  qf::log::Info("OpenSkillPointWindow");
  Stretch(*Instantiate(PathData::SkillPointWindowPath, skillPointWindow)->gameObject());
}

void UIManager::OpenStartWindow() {
  qf::log::Info("OpenStartWindow");
  Stretch(*Instantiate(PathData::StartWindowPath, startWindow)->gameObject());
}

void UIManager::OpenPrepareSelectLevelWindow() {
  qf::log::Info("OpenPrepareSelectLevelWindow");
  Stretch(*Instantiate(PathData::PrepareSelectLevelWindowPath, prepareSelectLevelWindow)->gameObject());
}

void UIManager::OpenPlayerDeadWindow(qf::Ref<PlayerC> playerC) {
  qf::log::Info("OpenPlayerDeadWindow");
  PlayerDeadWindow* window = Instantiate(PathData::PlayerDeadWindowPath, playerDeadWindow);
  window->playerC = std::move(playerC);
  Stretch(*window->gameObject());
}

void UIManager::OpenAnimationWindow(std::vector<std::pair<DiaLogData, std::string>> diaLogDataSpriteList) {
  qf::log::Info("OpenAnimationWindow");
  AnimationWindow* window = Instantiate(PathData::AnimationWindowPath, animationWindow);
  window->diaLogDataSpriteList = std::move(diaLogDataSpriteList);
  Stretch(*window->gameObject());
}

void UIManager::OpenMapPlateWindow(const std::map<int, int>& mapUniformityDic, int mapPlateIndex) {
  qf::log::Info("OpenMapPlateWindow");
  MapPlateWindow* window = Instantiate(PathData::MapPlateWindowPath, mapPlateWindow);
  window->Init(mapUniformityDic, mapPlateIndex);
  Stretch(*window->gameObject());
}

void UIManager::OpenGameRuleWindow() {
  qf::log::Info("OpenGameRuleWindow");
  Stretch(*Instantiate(PathData::GameRuleWindowPath, gameRuleWindow)->gameObject());
}

void UIManager::OpenSettingWindow() {
  qf::log::Info("OpenSettingWindow");
  Stretch(*Instantiate(PathData::SettingWindowPath, settingWindow)->gameObject());
}

void UIManager::PlayAudio(const std::string& key) {
  // A lookup with find, because the index operator would insert an empty clip under an unknown
  // key. The key is checked before the source, so a wrong key is logged even when there is nothing
  // to play it.
  const auto it = audioClipDic.find(key);
  if (it == audioClipDic.end()) {
    qf::log::Errorf("UIManager.PlayAudio: no interface clip '{}'", key);
    return;
  }
  if (!audioSource) return;  // the scene gave the manager's node no sound source
  audioSource->SetClip(it->second);
  audioSource->Play();
}

// With two windows listed, closing the first leaves isUI on and closing the second clears it. The
// empty test runs even if the window was not found, so closing an unlisted one also clears the
// flag when the list is empty.
void UIManager::RemoveFromUIList(qf::GameObject* window) {
  std::erase_if(UIList, [window](const qf::Ref<qf::GameObject>& entry) { return entry.get() == window; });
  if (UIList.empty()) GM::Instance()->isUI = false;
}

void UIManager::Awake() {
  uIManager = this;
  Providers& providers = GM::Instance()->providers;
  windowsRegistration_ = providers.Register<GameWindows>(*this);
  participantRegistration_ = providers.Register<LevelParticipant>(*this, CleanupOrder::kBattleHud);
}

void UIManager::OpenPlayerDeadWindow() {
  OpenPlayerDeadWindow(qf::Ref<PlayerC>(GM::Instance()->playerO));
}

void UIManager::CloseAllWindows() {
  // Copied first, so that the loop does not walk the live child list while objects are being
  // destroyed. It holds every child of the node, the battle HUD and item tips included.
  const std::vector<qf::Transform*> windows = transform().children();
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) gameObject()->scene().Destroy((*it)->gameObject());
}

void UIManager::OnLevelCleanup(GM& /*gm*/) {
  if (fightPanel) gameObject()->scene().Destroy(fightPanel->gameObject());
}

void UIManager::Start() {
  audioSource = GetComponent<qf::AudioSource>();
  // The interface plays at the volume the settings keep, from the first sound on.
  if (audioSource) audioSource->volume = GM::Instance()->audioVolume;
  audioClipDic.clear();
  for (const std::string& path : PathData::UIManagerAudioClipPathArr) {
    // The last part of the path is the key, so of two paths that end alike the later clip would
    // win. Clips are loaded even when the node has no sound source.
    audioClipDic[ClipName(path)] = qf::Engine::Current().Service<qf::AudioSystem>().LoadClip(path);
  }
}

void UIManager::OnDestroy() {
  // A manager that awoke later has already put itself in uIManager; the comparison keeps the end
  // of this one from clearing that reference.
  if (uIManager.get() == this) uIManager.reset();
  windowsRegistration_.Reset();
  participantRegistration_.Reset();
}

void UIManager::Fields(qf::FieldVisitor& v) {
  Component::Fields(v);
}

}  // namespace game
