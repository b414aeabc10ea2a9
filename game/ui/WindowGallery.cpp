#include "game/ui/WindowGallery.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Renderer.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"
#include "game/combat/EnemyC.h"
#include "game/combat/PlayerO.h"
#include "game/core/CoreComponents.h"
#include "game/core/EventCenter.h"
#include "game/core/GM.h"
#include "game/core/LevelPopulationEvent.h"
#include "game/core/LifebarManager.h"
#include "game/core/PathData.h"
#include "game/core/PlayerResurgence.h"
#include "game/hud/FightPanel.h"
#include "game/hud/HudComponents.h"
#include "game/level/LevelModule.h"
#include "game/overlay/Lifebar.h"
#include "game/overlay/OverlayComponents.h"
#include "game/overlay/WindowTemplate.h"
#include "game/ui/BagWindow.h"
#include "game/ui/GameRuleWindow.h"
#include "game/ui/InnWindow.h"
#include "game/ui/MessageWindow.h"
#include "game/ui/PrepareSelectLevelWindow.h"
#include "game/ui/PrepareWindow.h"
#include "game/ui/ScrollReportWindow.h"
#include "game/ui/SelectLevelWindow.h"
#include "game/ui/ShopItem.h"
#include "game/ui/SkillPointWindow.h"
#include "game/ui/SmithyWindow.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiRoot.h"
#include "game/ui/UiWindowComponents.h"

namespace game {

namespace {

using qf::Vec2;
using qf::Vec3;
using qf::Vec4;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr float kFrame = 1.0f / 60.0f;

// A lit paper floor with a few ink-grey stand-ins for fighters, so the HUD is seen over a scene.
void BuildBackdrop(qf::Engine& engine) {
  qf::Scene& scene = engine.scene();
  qf::GameObject* cameraObject = scene.CreateObject("Main Camera");
  cameraObject->tag = "MainCamera";
  cameraObject->transform().SetPosition(Vec3(0.0f, 5.5f, -9.0f));
  cameraObject->transform().SetEulerAngles(Vec3(24.0f, 0.0f, 0.0f));
  cameraObject->AddComponent<qf::Camera>();

  qf::GameObject* sun = scene.CreateObject("Directional Light");
  sun->transform().SetEulerAngles(Vec3(50.0f, -30.0f, 0.0f));
  sun->AddComponent<qf::DirectionalLight>();

  auto shape = [&scene](const char* name, qf::MeshPtr mesh, Vec4 color, Vec3 position) {
    qf::GameObject* g = scene.CreateObject(name);
    g->transform().SetPosition(position);
    g->AddComponent<qf::MeshRenderer>(std::move(mesh), qf::MakeMaterial(color));
    return g;
  };
  shape("Floor", qf::meshes::Plane(Vec2(80.0f), 16), Vec4(0.86f, 0.83f, 0.76f, 1.0f), Vec3(0.0f));
  shape("Wall", qf::meshes::Box(Vec3(8.0f, 1.6f, 0.8f)), Vec4(0.56f, 0.53f, 0.48f, 1.0f), Vec3(-2.0f, 0.8f, 7.0f));
  shape("Player", qf::meshes::Capsule(0.35f, 1.8f), Vec4(0.93f, 0.92f, 0.90f, 1.0f), Vec3(0.0f, 0.9f, 0.0f));
  shape("Bandit", qf::meshes::Capsule(0.35f, 1.8f), Vec4(0.45f, 0.36f, 0.28f, 1.0f), Vec3(2.2f, 0.9f, 3.0f));
  shape("Bandit2", qf::meshes::Capsule(0.35f, 1.8f), Vec4(0.40f, 0.40f, 0.40f, 1.0f), Vec3(-2.4f, 0.9f, 4.0f));
}

struct Shot {
  std::string name;
  std::function<void(UIManager&)> open;
  float seconds = 0.0f;  // game time to let pass before the picture (animations, set-ups)
};

// A game as the windows see it after a few levels: the shipped initial profile with a few owned
// props, one land held. The windows read it; nothing here stands in for their own work.
void BeginSampleGame(GM& gm) {
  gm.Init();
  CharacterData& profile = *gm.GetCharacterData();
  profile.ownedPropDic = {{21, 1}, {30, 1}, {31, 2}, {36, 1}, {42, 3}};
  gm.mapData = GM::ResourcesJsonToObj<MapData>(PathData::mapDatas[3]);
}

// The level just won: its kills (two of them elites), its merit and the items it gave.
void WinSampleLevel(GM& gm, UIManager& m) {
  gm.killedEnemyList.clear();
  for (int i = 0; i < 12; ++i) {
    gm.killedEnemyList.push_back(KilledEnemy{nullptr, i == 1 || i == 6 ? CharacterKind::elite : CharacterKind::normal});
  }
  gm.contribution = 1360;
  m.levelItemList.clear();
  for (const AwardInfo& drop : {AwardInfo{3, 1}, AwardInfo{2, 20}, AwardInfo{23, 1}, AwardInfo{3, 1}})
    m.levelItemList.push_back(drop);
}

void PressKey(qf::Engine& engine, const char* key) {
  qf::Input& input = engine.Service<qf::Input>();
  input.InjectKey(qf::Input::KeyFromName(key), true);
  engine.Step(kFrame);
  input.InjectKey(qf::Input::KeyFromName(key), false);
  engine.Step(kFrame);
}

// The revive counters of the player the death window is shown for.
struct SamplePlayer : PlayerResurgence {
  int chances = 0;
  int used = 0;
  ProviderRegistration registration;
  int& ResurgenceChangeCount() override { return chances; }
  int& alreadyResurgenceCount() override { return used; }
};

std::vector<Shot> Shots(qf::Engine& engine, SamplePlayer& deadPlayer) {
  GM& gm = *GM::Instance();
  return {
      {"StartWindow", [](UIManager& m) { m.OpenStartWindow(); }},
      {"PrepareSelectLevelWindow", [](UIManager& m) { m.OpenPrepareSelectLevelWindow(); }},
      {"PrepareSelectLevelWindow-Confirm",
       [&engine](UIManager& m) {
         m.OpenPrepareSelectLevelWindow();
         engine.Step(kFrame);
         if (m.prepareSelectLevelWindow) m.prepareSelectLevelWindow->OnSaveBtn();
       }},
      {"FightPanel",
       [](UIManager& m) {
         m.OpenFightPanel();
         FightPanel* panel = m.fightPanel.get();
         if (!panel) return;
         // An unlocked skill on its button and two props in effect, as in a level.
         SkillData skill;
         skill.name = "青锋剑气";
         skill.consumption = 3;
         panel->InitInitiativeSkillBtn(skill);
         if (panel->InitiativeSkillConsumptionTxt) panel->InitiativeSkillConsumptionTxt->SetText("3");
         panel->CreateTimingBar(Vec4(0.72f, 0.2f, 0.16f, 1.0f));
         panel->CreateTimingBar(Vec4(0.18f, 0.29f, 0.48f, 1.0f));
       }},
      // The shops as they open for a level: the goods each draws for itself.
      {"InnWindow", [](UIManager& m) { m.OpenInnWindow(); }},
      {"SmithyWindow", [](UIManager& m) { m.OpenSmithyWindow(); }},
      // The weapons on hand, the one worked on and a found one, which is selected.
      {"SmithyWindow-Weapons",
       [&engine, &gm](UIManager& m) {
         gm.existingWeapon = {10, 12};
         m.OpenSmithyWindow();
         engine.Step(kFrame);
         SmithyWindow* smithy = m.smithyWindow.get();
         if (!smithy) return;
         smithy->ShowWeapons();
         if (smithy->shopItemList.size() > 1 && smithy->shopItemList[1]->toggle)
           smithy->shopItemList[1]->toggle->SetIsOn(true);
       }},
      // The third level of a game whose state is not founded yet: the founding bar.
      {"SelectLevelWindow",
       [&gm](UIManager& m) {
         gm.winCount = 2;
         m.OpenSelectLevelWindow();
       }},
      // Later, with a state and one land held: an occupation battle and the region map.
      {"SelectLevelWindow-Occupation",
       [&gm](UIManager& m) {
         gm.winCount = 5;
         gm.GetCharacterData()->isIndependent = true;
         gm.GetCharacterData()->mapUniformityDic = std::map<int, int>{{3, 10}};
         m.OpenSelectLevelWindow();
       }},
      {"PrepareWindow", [](UIManager& m) { m.OpenPrepareWindow(); }},
      {"PrepareWindow-Props",
       [&engine](UIManager& m) {
         m.OpenPrepareWindow();
         engine.Step(kFrame);
         PrepareWindow* window = m.prepareWindow.get();
         if (!window) return;
         window->OnUsePropBtn();
         engine.Step(kFrame);
         engine.Step(kFrame);
         // Two props chosen, the second still selected.
         for (size_t i : {size_t{1}, size_t{3}}) {
           if (i >= window->shopItems.size()) continue;
           if (ShopItem* entry = window->shopItems[i].get()) {
             entry->toggle->SetIsOn(true);
             window->OnUse();
           }
         }
       }},
      // Two skills unlocked (the counter in use), a stronger one selected.
      {"SkillPointWindow",
       [&engine, &gm](UIManager& m) {
         gm.GetCharacterData()->unlockSkillIDic = {{1, true}, {3, true}};
         m.OpenSkillPointWindow();
         engine.Step(kFrame);
         SkillPointWindow* window = m.skillPointWindow.get();
         if (window && window->shopItems.size() > 4 && window->shopItems[4]->toggle)
           window->shopItems[4]->toggle->SetIsOn(true);
       }},
      // A bag after a few levels, the food selected.
      {"BagWindow",
       [&engine, &gm](UIManager& m) {
         gm.GetCharacterData()->bag = {{1, 2350}, {2, 140}, {10, 1}, {12, 1}, {21, 1}, {22, 2}, {42, 3}, {43, 1}};
         m.OpenBagWindow();
         engine.Step(kFrame);
         BagWindow* bag = m.bagWindow.get();
         if (!bag || !bag->itemCases.contains(42)) return;
         if (auto* toggle = bag->itemCases.at(42)->GetComponent<qf::Toggle>()) toggle->SetIsOn(true);
       }},
      {"ClearingWindow",
       [&gm](UIManager& m) {
         WinSampleLevel(gm, m);
         m.OpenClearingWindow();
       },
       0.6f},
      // A player who has not revived in this run yet, with the profile's chances.
      {"PlayerDeadWindow",
       [&gm, &deadPlayer](UIManager& m) {
         deadPlayer.chances = gm.GetCharacterData()->ResurgenceChangeCount;
         deadPlayer.used = gm.GetCharacterData()->alreadyResurgenceCount;
         deadPlayer.registration = gm.providers.Register<PlayerResurgence>(deadPlayer);
         m.OpenPlayerDeadWindow();
       }},
      {"MessageTip", [](UIManager& m) { m.OpenMessageWindow("保存成功"); }},
      {"DialogWindow",
       [](UIManager& m) {
         m.OpenDialogWindow(
             {"喂那边的那个，前面有个宝库，要不要大干一场", "Texture/CharacterHeadPortrait/PasserbyHeadPortrait", ""});
       }},
      {"ScrollReportWindow", [&gm](UIManager&) { gm.OnGetContribution(500, ""); }},
      {"CharacterGetWindow",
       [](UIManager& m) {
         m.OpenCharacterGetWindow("角色攻击力+5", Vec3(0.0f, 0.9f, 0.0f), Vec4(0.7f, 0.3f, 0.3f, 1.0f));
       }},
      {"GetItemTip",
       [](UIManager& m) {
         m.OpenGetItemTip({1, 350});
       },
       0.9f},
      // The hub after the founding victory tells its story.
      {"AnimationWindow",
       [&gm](UIManager& m) {
         gm.levelType = LevelType::foundState;
         m.OpenPrepareSelectLevelWindow();
       }},
      {"MapPlateWindow",
       [](UIManager& m) {
         m.OpenMapPlateWindow({{2, 10}, {5, 20}, {7, 10}, {3, 10}}, 3);
       },
       4.4f},
      {"GameRuleWindow", [](UIManager& m) { m.OpenGameRuleWindow(); }},
      {"SettingWindow", [](UIManager& m) { m.OpenSettingWindow(); }},
      // The title as a keyboard or gamepad sees it: the focused control carries the ink ring.
      {"StartWindow-KeyboardFocus",
       [&engine](UIManager& m) {
         m.OpenStartWindow();
         engine.Step(kFrame);
         PressKey(engine, "Down");
       }},
  };
}

// The level the HUD is shown in: the sample land populated as a level start does it, with two teams
// of in-level events (one led by a named character) taking their cells as events do, and
// stand-ins where the population put the player and the boss, so the minimap shows every kind of
// marker. Returns the stand-ins.
std::vector<qf::GameObject*> PopulateSampleLevel(qf::Scene& scene, GM& gm) {
  if (!gm.mapData) return {};
  CreateLevelCharacterIDataListener events;
  events = CreateLevelCharacterIDataListener(
      [&gm, &events](std::vector<MapGridData>* cells, std::vector<CharacterTeamData>*,
                     std::vector<LevelCharacterIData>*, const MapData*, const MapCityData*, float) {
        for (int i = 0; i < 2 && cells->size() > 40; ++i) {
          const auto at = cells->begin() + 20 + i * 17;
          CharacterTeamData team;
          team.teamID = static_cast<int>(gm.eventCharacterTeamDataList.size());
          team.enemyCount = 1;
          team.grid0 = at->pos;
          team.captainIsCharacter = i == 0;
          gm.eventCharacterTeamDataList.push_back(team);
          cells->erase(at);
        }
        EventCenter::RemoveListener(EventName::createLevelCharacterIData, events);
      });
  EventCenter::AddListener(EventName::createLevelCharacterIData, events);
  std::vector<qf::GameObject*> standIns;
  for (const LevelCharacterIData& c : gm.CreateLevelCharacterIData(*gm.mapData)) {
    if (c.characterCamp != CharacterCamp::myself && c.characterKind != CharacterKind::boss) continue;
    qf::GameObject* standIn = scene.CreateObject(c.name);
    standIn->transform().SetPosition(c.position);
    standIn->transform().SetEulerAngles(Vec3(0.0f, 135.0f, 0.0f));
    if (c.characterKind == CharacterKind::boss) {
      gm.bossList = {standIn->AddComponent<EnemyC>()};
    } else {
      PlayerO* player = standIn->AddComponent<PlayerO>();
      player->HP = player->mixHP = 100;
      player->ZhenQi = 3;
      player->ZhenQiMix = 10;
      gm.playerO = player;
    }
    standIns.push_back(standIn);
  }
  return standIns;
}

// Floating widgets over the stand-in fighters: an enemy lifebar and a special-attack tell.
std::vector<qf::GameObject*> ShowFloatingWidgets(qf::GameObject& lifebars) {
  std::vector<qf::GameObject*> made;
  qf::Camera* camera = qf::Camera::Main();
  auto place = [camera](qf::GameObject* g, Vec3 world) {
    if (!g || !camera) return;
    const Vec3 s = camera->WorldToScreenPoint(world);
    qf::RectOf(*g).SetScreenPosition(Vec2(s.x, s.y));
  };
  if (qf::GameObject* bar = InstantiateTemplate(Lifebar::TemplatePath, &lifebars.transform())) {
    if (auto* lifebar = bar->GetComponent<Lifebar>()) {
      if (lifebar->healthValue_Rect) Lifebar::SetHealthFill(*lifebar->healthValue_Rect, 62.0f, 100.0f);
      if (lifebar->balanceValue_Rect) Lifebar::SetBalanceFill(*lifebar->balanceValue_Rect, 35.0f, 100.0f);
    }
    place(bar, Vec3(2.2f, 1.8f, 3.0f));  // over the bandit's head
    made.push_back(bar);
  }
  if (qf::GameObject* tip = InstantiateTemplate("Prefab/UI/SpecialAttackTip", &lifebars.transform())) {
    place(tip, Vec3(-2.4f, 1.8f, 4.0f));
    made.push_back(tip);
  }
  return made;
}

}  // namespace

int RunWindowGallery(qf::Engine& engine, const std::string& screenshotDir) {
  const auto started = std::chrono::steady_clock::now();
  qf::ComponentRegistry& registry = qf::ComponentRegistry::Instance();
  qf::RegisterRenderComponents(registry);
  qf::RegisterUiComponents(registry);
  qf::RegisterAudioComponents(registry);
  RegisterCoreComponents(registry);
  RegisterOverlayComponents(registry);
  RegisterHudComponents(registry);
  RegisterUiWindowComponents(registry);
  // The sample game binds the catalogue's actions as a game does.
  InstallLevelModule(GM::Instance()->providers);

  qf::Platform& platform = engine.Service<qf::Platform>();
  if (!platform.hasGl()) {
    qf::WindowOptions offscreen;
    offscreen.backend = qf::PlatformBackend::Offscreen;
    offscreen.width = kWidth;
    offscreen.height = kHeight;
    if (!platform.Open(offscreen)) {
      qf::log::Errorf("gallery: no offscreen OpenGL: {}", platform.error());
      return 2;
    }
  }
  platform.Resize(kWidth, kHeight);
  qf::UiSystem& ui = engine.Service<qf::UiSystem>();
  ui.SetScreenSize(Vec2(static_cast<float>(kWidth), static_cast<float>(kHeight)));
  qf::Renderer& renderer = engine.Service<qf::Renderer>();
  renderer.SetUiDrawList(&ui.drawList());

  BuildBackdrop(engine);
  qf::Scene& scene = engine.scene();
  const UiRoot root = BuildUiRoot(scene);
  qf::GameObject* lifebars = root.lifebars;
  qf::GameObject* managerNode = root.windowManagerNode;
  UIManager* manager = root.manager;
  engine.Step(kFrame);
  GM& gm = *GM::Instance();
  BeginSampleGame(gm);

  std::filesystem::create_directories(screenshotDir);
  int failures = 0;
  SamplePlayer deadPlayer;
  const std::vector<Shot> shots = Shots(engine, deadPlayer);
  for (const Shot& shot : shots) {
    shot.open(*manager);
    std::vector<qf::GameObject*> floating;
    if (shot.name == "FightPanel") {
      floating = ShowFloatingWidgets(*lifebars);
      for (qf::GameObject* standIn : PopulateSampleLevel(scene, gm)) floating.push_back(standIn);
    }
    for (int i = 0; i < 3; ++i) engine.Step(kFrame);
    for (float t = 0.0f; t < shot.seconds; t += kFrame) engine.Step(kFrame);

    renderer.RenderNow();
    const std::filesystem::path file = std::filesystem::path(screenshotDir) / (shot.name + ".png");
    if (!renderer.SaveScreenshot(file)) ++failures;
    // Close everything this shot opened (report lines, tips and stray windows included).
    for (int i = managerNode->transform().childCount(); i-- > 0;)
      scene.Destroy(managerNode->transform().GetChild(i)->gameObject());
    for (qf::GameObject* g : floating) scene.Destroy(g);
    engine.Step(kFrame);
  }
  deadPlayer.registration.Reset();
  gm.ResetInit();
  const float seconds = std::chrono::duration<float>(std::chrono::steady_clock::now() - started).count();
  qf::log::Infof("gallery: {} windows written to {} in {:.1f} s", shots.size(), screenshotDir, seconds);
  return failures == 0 ? 0 : 1;
}

}  // namespace game
