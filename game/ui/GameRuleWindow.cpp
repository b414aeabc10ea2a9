/*
 * Shows fixed rule texts one page at a time. Start copies the pages and shows the first; the two
 * page buttons move currentIndex and call ShowPage, which redraws the text and the buttons. The
 * index must stay between 0 and the last page, since ShowPage uses it unchecked.
 */
#include "game/ui/GameRuleWindow.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace game {

void GameRuleWindow::Fields(qf::FieldVisitor& v) {
  Component::Fields(v);
  v("NextBtn", NextBtn);
  v("LastBtn", LastBtn);
  v("CloseBtn", CloseBtn);
  v("DescText", DescText);
}

// Built on the first call and kept for the rest of the program, so the returned reference stays
// valid.
const std::vector<std::string>& GameRuleWindow::Pages() {
  static const std::vector<std::string> pages = {
      "关于战斗：\n\n"
      "\u3000按下防御可以挡住所有攻击；在攻击到来的瞬间按下防御，会进入短暂的完美防御状态，此时攻击会发动防守反击，"
      "反击期间敌人的攻击无效。\n\n"
      "\u3000持续按住防御只能挡住普通攻击，挡不住头顶出现红字的敌人的特殊攻击。",
      "关于闪避与失衡：\n\n"
      "\u3000闪避中的角色不会受到伤害；闪避时碰到正在发动特殊攻击的敌人，会发动识破攻击。\n\n"
      "\u3000敌人的失衡值积满后会陷入失衡状态，此时在近处攻击会发动处决，无论敌人还剩多少体力都能将其击杀。",
      "关于关卡：\n\n"
      "\u3000击败首领即可通关。击败敌人可以获得功绩，通关后功绩会换成铜钱；击败头领类的敌人还会获得永久的属性加成或铁块"
      "。\n\n"
      "\u3000通关后体力不会恢复，需要在商店购买药品来恢复。有客栈的关卡可以购买恢复、属性加成和道具；有铁匠铺的关卡可以"
      "提升武器的攻击力，"
      "武器攻击力每提升10点获得一个技能点，技能点可以解锁技能。\n\n"
      "\u3000完成关卡中的事件可以获得功绩或道具，道具只能使用一次。",
  };
  return pages;
}

void GameRuleWindow::Start() {
  descArr = Pages();
  currentIndex = 0;
  if (NextBtn) NextBtn->onClick.AddListener([this] { OnNextBtn(); });
  if (LastBtn) LastBtn->onClick.AddListener([this] { OnLastBtn(); });
  if (CloseBtn) CloseBtn->onClick.AddListener([this] { gameObject()->scene().Destroy(gameObject()); });
  ShowPage();
}

void GameRuleWindow::ShowPage() {
  if (DescText) DescText->SetText(descArr[static_cast<size_t>(currentIndex)]);
  const int last = static_cast<int>(descArr.size()) - 1;
  // With three pages last is 2: page 0 hides the previous button, page 1 shows both, page 2 hides
  // the next button.
  if (LastBtn) LastBtn->gameObject()->SetActive(currentIndex > 0);
  if (NextBtn) NextBtn->gameObject()->SetActive(currentIndex < last);
}

void GameRuleWindow::OnNextBtn() {
  // Keeps the index in range even if the call does not come from the visible button.
  if (currentIndex + 1 >= static_cast<int>(descArr.size())) return;
  ++currentIndex;
  ShowPage();
}

void GameRuleWindow::OnLastBtn() {
  if (currentIndex == 0) return;
  --currentIndex;
  ShowPage();
}

}  // namespace game
