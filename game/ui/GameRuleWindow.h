#pragma once
// The rules in three pages: combat, evasion and balance, levels. Next and previous turn the pages;
// the previous button is hidden on the first page and the next button on the last.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class GameRuleWindow : public qf::Component {
 public:
  // Set by the template.
  qf::Ref<qf::Button> NextBtn;
  qf::Ref<qf::Button> LastBtn;
  qf::Ref<qf::Button> CloseBtn;
  qf::Ref<qf::Text> DescText;

  // Filled at run time.
  std::vector<std::string> descArr;  // the pages
  int currentIndex = 0;              // the page shown

  // The pages: each paragraph indented with an ideographic space, paragraphs apart by an empty line.
  static const std::vector<std::string>& Pages();

  // Set-up: the first page, the buttons.
  void Start() override;
  void OnNextBtn();
  void OnLastBtn();

  void Fields(qf::FieldVisitor& v) override;

 private:
  void ShowPage();
};

}  // namespace game
