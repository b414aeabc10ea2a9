/*
 * Drains UIManager's queue of report lines through one routine, showing each for 2.4 seconds and
 * hiding the window once the queue is empty.
 */
#include "game/ui/ScrollReportWindow.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "game/ui/UIManager.h"

namespace game {

void ScrollReportWindow::Fields(qf::FieldVisitor& v) {
  Component::Fields(v);
  v("Text", Text);
}

void ScrollReportWindow::Start() {
  if (transform().childCount() > 1) Text = transform().GetChild(1)->gameObject()->GetComponent<qf::Text>();
  setUp_ = true;
  showRoutine = StartRoutine(Show());
}

void ScrollReportWindow::SetTextContent() {
  // Start launches Show itself, and a running Show finds the new line at its next loop test; a
  // second routine would overwrite the first one's text.
  if (isShowing || !setUp_) return;
  gameObject()->SetActive(true);
  showRoutine = StartRoutine(Show());
}

qf::Routine ScrollReportWindow::Show() {
  isShowing = true;
  while (UIManager::uIManager && !UIManager::uIManager->ScrollReportWindowStringList.empty()) {
    auto& lines = UIManager::uIManager->ScrollReportWindowStringList;
    if (Text) Text->SetText(lines.front());
    lines.pop_front();
    gameObject()->SetActive(true);
    co_await qf::WaitForSeconds{2.4f};
  }
  isShowing = false;
  gameObject()->SetActive(false);
}

}  // namespace game
