#pragma once
// A window manager that only records what the game manager asks of it.

#include <string>
#include <vector>

#include "game/core/GameWindows.h"

namespace game::test {

struct RecordingWindows : GameWindows {
  std::vector<std::string> calls;  // "start", "clearing", "dialog 一", "message 保存成功", ...
  int closedAll = 0;

  void OpenStartWindow() override { calls.push_back("start"); }
  void OpenClearingWindow() override { calls.push_back("clearing"); }
  void OpenDialogWindow(const DiaLogData& dialog) override { calls.push_back("dialog " + dialog.desc); }
  void OpenMessageWindow(const std::string& message) override { calls.push_back("message " + message); }
  void OpenScrollReportWindow(const std::string& text) override { calls.push_back("report " + text); }
  void OpenGetItemTip(const AwardInfo& award) override { calls.push_back("tip " + std::to_string(award.id)); }
  void OpenFightPanel() override { calls.push_back("hud"); }
  void OpenFightPanelModel() override { calls.push_back("test hud"); }
  void OpenSettingWindow() override { calls.push_back("settings"); }
  void OpenBagWindow() override { calls.push_back("bag"); }
  void OpenPlayerDeadWindow() override { calls.push_back("dead"); }
  void OpenCharacterGetWindow(const std::string& text, const qf::Vec3& /*pos*/, const qf::Vec4& /*color*/) override {
    calls.push_back("gain " + text);
  }
  void CloseAllWindows() override {
    ++closedAll;
    calls.push_back("close all");
  }

  // The calls whose text starts with prefix (e.g. "message "), with the prefix removed.
  std::vector<std::string> With(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const std::string& c : calls) {
      if (c.rfind(prefix, 0) == 0) found.push_back(c.substr(prefix.size()));
    }
    return found;
  }
};

}  // namespace game::test
