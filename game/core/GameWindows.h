#pragma once
// The window manager as the modules below it see it: the game manager opens the start, clearing,
// dialog and message windows and closes every window at the end of a game; level loading opens
// the battle HUD; the battle HUD opens the settings, the bag and the death window; the player
// shows its attribute gains. The window manager (`UIManager`, game/ui) provides it for as long as
// it lives; the game cannot run without it.

#include <string>

#include "engine/core/Math.h"

#include "game/world/AwardData.h"
#include "game/world/DiaLogData.h"

namespace game {

class GameWindows {
 public:
  static constexpr const char* kProvidedBy = "the window manager (UIManager)";
  virtual ~GameWindows() = default;

  virtual void OpenStartWindow() = 0;
  virtual void OpenClearingWindow() = 0;
  virtual void OpenDialogWindow(const DiaLogData& dialog) = 0;
  virtual void OpenMessageWindow(const std::string& message) = 0;
  virtual void OpenScrollReportWindow(const std::string& text) = 0;
  virtual void OpenGetItemTip(const AwardInfo& award) = 0;
  // The battle HUD of a level, which gives the player its joystick (GM.playerO must be set).
  virtual void OpenFightPanel() = 0;
  // The battle HUD of a hand-placed test level.
  virtual void OpenFightPanelModel() = 0;
  virtual void OpenSettingWindow() = 0;
  virtual void OpenBagWindow() = 0;
  // The death window for the player of the current level.
  virtual void OpenPlayerDeadWindow() = 0;
  // A floating attribute-gain text at a world position, in a colour.
  virtual void OpenCharacterGetWindow(const std::string& text, const qf::Vec3& pos, const qf::Vec4& color) = 0;
  // Destroys every open window, the last opened first.
  virtual void CloseAllWindows() = 0;
};

}  // namespace game
