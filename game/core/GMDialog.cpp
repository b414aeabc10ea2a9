// The dialog queue: one dialog window at a time; the next opens when the shown one closes
// (dialogFinish).

#include "engine/core/Log.h"
#include "game/core/GM.h"

namespace game {

void GM::AddDialog(const DiaLogData& dialog) {
  diaLogDataList.push_back(dialog);
  if (isDialog) return;
  isDialog = true;
  const DiaLogData next = diaLogDataList.front();
  diaLogDataList.erase(diaLogDataList.begin());
  Windows().OpenDialogWindow(next);
}

void GM::AddDialog(const std::string& text) {
  DiaLogData dialog;
  dialog.desc = text;
  AddDialog(dialog);
}

void GM::StartDialog(DiaLogData /*finished*/) {
  if (diaLogDataList.empty()) {
    isDialog = false;
    return;
  }
  isDialog = true;
  const DiaLogData next = diaLogDataList.front();
  diaLogDataList.erase(diaLogDataList.begin());
  Windows().OpenDialogWindow(next);
  qf::log::Info("播放对话：" + next.desc + "   列表对话数：" + std::to_string(diaLogDataList.size()));
}

}  // namespace game
