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
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"
#include "game/core/CoreComponents.h"
#include "game/core/LifebarManager.h"
#include "game/hud/FightPanel.h"
#include "game/hud/HudComponents.h"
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

// A few entries with catalogue pictures in a grid that the window's own behaviour fills later.
void FillSampleEntries(qf::GameObject* grid, int count, int first = 0, bool skills = false) {
  if (!grid || grid->transform().childCount() > 0) return;
  static const std::vector<std::pair<std::string, int>> props = {
      {"Texture/Prop/JinChuangYao", 300}, {"Texture/Prop/XiaoHuanDan", 1000}, {"Texture/Prop/DaLiWan", 450},
      {"Texture/Prop/TieGuSan", 450},     {"Texture/Prop/ShenSuDan", 380},    {"Texture/Prop/HuiQiDan", 520},
      {"Texture/Prop/RewardOrder", 200},  {"Texture/Prop/Liquor", 120}};
  static const std::vector<std::pair<std::string, int>> skillIcons = {
      {"Texture/Skill/QingFengJianQi", 1}, {"Texture/Skill/ShiXue", 1},       {"Texture/Skill/PoZhaoShi", 2},
      {"Texture/Skill/HuiFengZhan", 2},    {"Texture/Skill/XuanFengZhan", 3}, {"Texture/Skill/LieKongJianQi", 3}};
  const auto& samples = skills ? skillIcons : props;
  for (int i = first; i < first + count && i < static_cast<int>(samples.size()); ++i) {
    qf::GameObject* entry = InstantiateTemplate("Prefab/UI/ItemToggle", &grid->transform());
    auto* item = entry ? entry->GetComponent<ShopItem>() : nullptr;
    if (!item) return;
    if (item->iconImg) item->iconImg->SetSprite(samples[i].first);
    if (item->PriseText) item->PriseText->SetText(std::to_string(samples[i].second));
    if (item->toggle) item->toggle->SetIsOnWithoutNotify(i == first && !skills);
  }
}

qf::GameObject* FindIn(qf::Component* window, const char* path) {
  if (!window) return nullptr;
  qf::Transform* t = window->transform().Find(path);
  return t ? t->gameObject() : nullptr;
}

void SetSampleText(qf::GameObject* label, const std::string& text) {
  if (auto* t = label ? label->GetComponent<qf::Text>() : nullptr; t && t->text().empty()) t->SetText(text);
}

struct Shot {
  std::string name;
  std::function<void(UIManager&)> open;
};

std::vector<Shot> Shots() {
  return {
      {"StartWindow", [](UIManager& m) { m.OpenStartWindow(); }},
      {"PrepareSelectLevelWindow", [](UIManager& m) { m.OpenPrepareSelectLevelWindow(); }},
      // Panels that start hidden, shown open.
      {"PrepareSelectLevelWindow-Confirm",
       [](UIManager& m) {
         m.OpenPrepareSelectLevelWindow();
         if (m.prepareSelectLevelWindow && m.prepareSelectLevelWindow->ConfirmWindow)
           m.prepareSelectLevelWindow->ConfirmWindow->SetActive(true);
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
      {"InnWindow",
       [](UIManager& m) {
         m.OpenInnWindow();
         FillSampleEntries(FindIn(m.innWindow.get(), "GoodsPanel/ItemParent"), 6);
       }},
      {"SmithyWindow",
       [](UIManager& m) {
         m.OpenSmithyWindow();
         FillSampleEntries(FindIn(m.smithyWindow.get(), "GoodsPanel/ItemParent"), 5);
       }},
      {"SelectLevelWindow",
       [](UIManager& m) {
         m.OpenSelectLevelWindow();
         // Sample names and lines for the picture; the level selection fills its bars itself.
         SetSampleText(FindIn(m.selectLevelWindow.get(), "Bar1/Bar1Name"), "青州");
         SetSampleText(FindIn(m.selectLevelWindow.get(), "Bar2/Bar2Name"), "云泽");
         SetSampleText(FindIn(m.selectLevelWindow.get(), "Bar1/Bar1Desc"), "山贼盘踞此地，击败山贼头目");
         SetSampleText(FindIn(m.selectLevelWindow.get(), "Bar2/Bar2Desc"), "护送商人穿过此地");
       }},
      {"PrepareWindow", [](UIManager& m) { m.OpenPrepareWindow(); }},
      {"PrepareWindow-Props",
       [](UIManager& m) {
         m.OpenPrepareWindow();
         if (!m.prepareWindow || !m.prepareWindow->PropWindow) return;
         m.prepareWindow->PropWindow->SetActive(true);
         if (m.prepareWindow->toggleGroup) FillSampleEntries(m.prepareWindow->toggleGroup->gameObject(), 6);
       }},
      {"SkillPointWindow",
       [](UIManager& m) {
         m.OpenSkillPointWindow();
         for (int i = 0; i < 4; ++i)
           FillSampleEntries(FindIn(m.skillPointWindow.get(),
                                    ("Columns/Column" + std::to_string(i) + "/Grid" + std::to_string(i)).c_str()),
                             i < 2 ? 2 : 1, i * 2 - (i > 2 ? 1 : 0), true);
       }},
      {"BagWindow",
       [](UIManager& m) {
         m.OpenBagWindow();
         FillSampleEntries(FindIn(m.bagWindow.get(), "Items"), 8);
         if (m.bagWindow && m.bagWindow->itemDetailObj)
           m.bagWindow->itemDetailObj->SetActive(true);  // as when a cell is chosen
       }},
      {"ClearingWindow", [](UIManager& m) { m.OpenClearingWindow(); }},
      {"PlayerDeadWindow", [](UIManager& m) { m.OpenPlayerDeadWindow(nullptr); }},
      {"MessageTip",
       [](UIManager& m) {
         m.OpenMessageWindow("保存成功");
         if (m.messageWindow && m.messageWindow->Text) m.messageWindow->Text->SetText(m.messageWindow->text);
       }},
      {"DialogWindow",
       [](UIManager& m) {
         m.OpenDialogWindow(
             {"少侠留步，小店新到了几味好药。", "Texture/CharacterHeadPortrait/MerchantHeadPortrait", ""});
       }},
      {"ScrollReportWindow", [](UIManager& m) { m.OpenScrollReportWindow("击败山贼头目，功勋+30"); }},
      {"CharacterGetWindow",
       [](UIManager& m) {
         m.OpenCharacterGetWindow("角色攻击力+5", Vec3(0.0f, 0.9f, 0.0f), Vec4(0.7f, 0.3f, 0.3f, 1.0f));
       }},
      {"GetItemTip",
       [](UIManager& m) {
         m.OpenGetItemTip({1, 350});
       }},
      {"AnimationWindow",
       [](UIManager& m) {
         m.OpenAnimationWindow({{{"少侠！", "Texture/CharacterHeadPortrait/MassesHeadPortrait", ""}, ""}});
       }},
      {"MapPlateWindow",
       [](UIManager& m) {
         m.OpenMapPlateWindow({{2, 10}}, 2);
       }},
      {"GameRuleWindow", [](UIManager& m) { m.OpenGameRuleWindow(); }},
      {"SettingWindow", [](UIManager& m) { m.OpenSettingWindow(); }},
  };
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

  std::filesystem::create_directories(screenshotDir);
  int failures = 0;
  for (const Shot& shot : Shots()) {
    shot.open(*manager);
    std::vector<qf::GameObject*> floating;
    if (shot.name == "FightPanel") floating = ShowFloatingWidgets(*lifebars);
    for (int i = 0; i < 3; ++i) engine.Step(kFrame);
    renderer.RenderNow();
    const std::filesystem::path file = std::filesystem::path(screenshotDir) / (shot.name + ".png");
    if (!renderer.SaveScreenshot(file)) ++failures;
    // Close everything this shot opened (report lines, tips and stray windows included).
    for (int i = managerNode->transform().childCount(); i-- > 0;)
      scene.Destroy(managerNode->transform().GetChild(i)->gameObject());
    for (qf::GameObject* g : floating) scene.Destroy(g);
    engine.Step(kFrame);
  }
  const float seconds = std::chrono::duration<float>(std::chrono::steady_clock::now() - started).count();
  qf::log::Infof("gallery: {} windows written to {} in {:.1f} s", Shots().size(), screenshotDir, seconds);
  return failures == 0 ? 0 : 1;
}

}  // namespace game
