/*
 * Ties each window class to a text key, so code that holds only a name can reach the C++ type
 * behind it. Nothing is stored here: the bindings go to the registry the caller passes in. The
 * full ComponentRegistry definition is included because Register is a member template, while the
 * header gets by with a forward declaration.
 */
#include "game/ui/UiWindowComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/ui/AnimationWindow.h"
#include "game/ui/BagWindow.h"
#include "game/ui/CharacterGetWindow.h"
#include "game/ui/ClearingItem.h"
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
#include "game/ui/SelectLevelBar.h"
#include "game/ui/SelectLevelWindow.h"
#include "game/ui/SettingWindow.h"
#include "game/ui/ShopItem.h"
#include "game/ui/SkillPointWindow.h"
#include "game/ui/SmithyWindow.h"
#include "game/ui/StartWindow.h"
#include "game/ui/UIManager.h"

namespace game {

// RunWindowGallery calls this before it builds the UI root and opens its first window.
void RegisterUiWindowComponents(qf::ComponentRegistry& registry) {
  // Each key is a plain literal spelled like its class, and the compiler does not check that the
  // two agree. Renaming a class leaves its key as it was, and a new component needs both its
  // include above and a line in this list.
  registry.Register<AnimationWindow>("AnimationWindow");
  registry.Register<BagWindow>("BagWindow");
  registry.Register<CharacterGetWindow>("CharacterGetWindow");
  registry.Register<ClearingItem>("ClearingItem");
  registry.Register<ClearingWindow>("ClearingWindow");
  registry.Register<DialogWindow>("DialogWindow");
  registry.Register<GameRuleWindow>("GameRuleWindow");
  registry.Register<GetItemTip>("GetItemTip");
  registry.Register<InnWindow>("InnWindow");
  registry.Register<MapPlateWindow>("MapPlateWindow");
  registry.Register<MessageWindow>("MessageWindow");
  registry.Register<PlayerDeadWindow>("PlayerDeadWindow");
  registry.Register<PrepareSelectLevelWindow>("PrepareSelectLevelWindow");
  registry.Register<PrepareWindow>("PrepareWindow");
  registry.Register<ScrollReportWindow>("ScrollReportWindow");
  registry.Register<SelectLevelBar>("SelectLevelBar");
  registry.Register<SelectLevelWindow>("SelectLevelWindow");
  registry.Register<SettingWindow>("SettingWindow");
  registry.Register<ShopItem>("ShopItem");
  registry.Register<SkillPointWindow>("SkillPointWindow");
  registry.Register<SmithyWindow>("SmithyWindow");
  registry.Register<StartWindow>("StartWindow");
  registry.Register<UIManager>("UIManager");
}

}  // namespace game
