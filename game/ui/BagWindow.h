#pragma once
// The bag: one cell per item of the profile's bag (picture and count, in item order) and a detail
// panel for the selected cell with the item's name and description and, for an item that can be
// used, the take button. Taking a consumable item uses one up (a cell whose last unit is taken
// goes, and the cells close ranks) and then runs the item's catalogue action with its id.
//
// Copper coins and iron are money, not something to use: their cells offer no take. Items whose
// action works on the player of a level (inner energy, a weapon in hand, the timed props) are
// refused outside a level with "只能在战斗中使用", and nothing is used up.
//
// The window is modal over a battle: the joystick rests while it is open (GM.isUI), until it goes.

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace game {

class BagWindow : public qf::Component {
 public:
  static constexpr int kCoins = 1;
  static constexpr int kIron = 2;
  static constexpr const char* kNeedsALevel = "只能在战斗中使用";

  // Set by the template.
  qf::Ref<qf::GameObject> items;  // the cells' node, with their toggle group
  qf::Ref<qf::Button> CloseBtn;
  qf::Ref<qf::GameObject> itemDetailObj;
  qf::Ref<qf::Button> TakeBtn;

  // Filled at run time.
  std::map<int, int>* bag = nullptr;                 // the profile's bag itself
  std::map<int, qf::Ref<qf::GameObject>> itemCases;  // item id -> its cell
  std::vector<qf::Ref<qf::GameObject>> gridList;     // the cells, shown or not
  qf::Ref<qf::GameObject> checkItem;                 // the selected cell

  // Set-up: the cells from the bag, the close button.
  void Start() override;
  // However the window goes, the joystick works again once no modal window is left.
  void OnDestroy() override;

  // One cell per bag entry, in item order; the cells beyond are hidden.
  void BuildCells();
  // Uses the item: refused for money and, outside a level, for items that need the player;
  // otherwise a consumable loses one unit, then the item's action runs with its id.
  void TakeItem(int id);
  // One unit of the item used up; the last one takes its cell away and writes the bag file
  // (unless a saved game waits to be loaded, whose bag that file is).
  void TakeConsumable(int id);

  // Whether the bag window lets the item be taken at all (money cannot).
  static bool CanBeTaken(int id);

  void Fields(qf::FieldVisitor& v) override;

 private:
  qf::GameObject& CellAt(size_t position);
  void ShowCell(qf::GameObject& cell, int id, int count);
  void OnCellSelected(qf::GameObject& cell, int id, bool on);
  void HideDetail();
  void WriteBagFile();
  bool closed_ = false;
};

}  // namespace game
