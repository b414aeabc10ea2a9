/*
 * Draws the profile's bag as a grid of reusable cells and turns a selection into a detail panel
 * and a take action. Start points bag at the profile's own map, which BuildCells reads; a cell's
 * toggle leads to OnCellSelected, which wires the take button to TakeItem. Counts are changed in
 * the profile's map itself, so no copy has to be written back when the window closes. The grid is
 * rebuilt only when an entry disappears; a mere change of count refreshes one text.
 */
#include "game/ui/BagWindow.h"

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/resources/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/GM.h"
#include "game/core/PathData.h"
#include "game/ui/UIManager.h"
#include "game/world/PropCatalogue.h"

namespace game {

namespace {

// Null stands for an id the catalogue does not know, so callers test the result before using it.
std::shared_ptr<PropData> CatalogueRecord(int id) {
  const GM& gm = *GM::Instance();
  const auto it = gm.propDataDic.find(id);
  return it == gm.propDataDic.end() ? nullptr : it->second;
}

template <class T>
T* Part(qf::GameObject& root, const char* path) {
  qf::Transform* node = root.transform().Find(path);
  return node ? node->gameObject()->GetComponent<T>() : nullptr;
}

}  // namespace

void BagWindow::Fields(qf::FieldVisitor& v) {
  Component::Fields(v);
  v("items", items);
  v("CloseBtn", CloseBtn);
  v("itemDetailObj", itemDetailObj);
  v("TakeBtn", TakeBtn);
}

bool BagWindow::CanBeTaken(int id) {
  return id != kCoins && id != kIron;
}

void BagWindow::Start() {
  // The template's own children become the first cells of the pool. They start hidden, and
  // BuildCells shows those it fills.
  gridList.clear();
  if (items) {
    for (qf::Transform* child : items->transform().children()) {
      child->gameObject()->SetActive(false);
      gridList.emplace_back(child->gameObject());
    }
  }
  bag = &GM::Instance()->GetCharacterData()->bag;
  qf::log::Info(PathData::SaveFile(PathData::bagPath).string());
  BuildCells();
  qf::log::Info("开启背包");
  if (CloseBtn) CloseBtn->onClick.AddListener([this] { gameObject()->scene().Destroy(gameObject()); });
}

void BagWindow::OnDestroy() {
  // The flag lets the removal from the window list run once, however often this is called.
  if (closed_) return;
  closed_ = true;
  // At the end of the scene the game manager may be gone: there is no flag left to clear.
  if (UIManager::uIManager && GM::Existing()) UIManager::uIManager->RemoveFromUIList(gameObject());
}

// Grows the pool with copies of the first cell until the position exists: with 3 cells, position 5
// adds three copies. The returned cell is unselected and has no listeners.
qf::GameObject& BagWindow::CellAt(size_t position) {
  if (gridList.empty()) throw std::runtime_error("BagWindow: the template has no cell to copy");
  while (gridList.size() <= position) {
    qf::GameObject* copy = qf::Instantiate(*gridList.front(), &items->transform());
    copy->transform().SetLocalScale(qf::Vec3(1.0f));
    gridList.emplace_back(copy);
  }
  qf::GameObject& cell = *gridList[position];
  if (auto* toggle = cell.GetComponent<qf::Toggle>()) {
    toggle->SetGroup(items->GetComponent<qf::ToggleGroup>());
    // Cells are reused for other items, so the old listener must go or the cell would also report
    // its former id. Resetting without notification keeps OnCellSelected from running during a
    // rebuild.
    toggle->onValueChanged.RemoveAllListeners();
    toggle->SetIsOnWithoutNotify(false);
  }
  return cell;
}

void BagWindow::BuildCells() {
  itemCases.clear();
  checkItem = nullptr;
  HideDetail();
  // The group keeps its last selected toggle on whatever a cell asks; the selection goes with the
  // cells, or the item that comes into the selected cell could not be selected by touching it.
  if (auto* group = items ? items->GetComponent<qf::ToggleGroup>() : nullptr) group->SetAllTogglesOff(false);
  size_t position = 0;
  if (bag) {
    // The map iterates by ascending id, which gives the cells their order; afterwards position
    // equals the number of cells in use.
    for (const auto& [id, count] : *bag) {
      qf::GameObject& cell = CellAt(position++);
      ShowCell(cell, id, count);
      itemCases[id] = &cell;
    }
  }
  for (size_t i = position; i < gridList.size(); ++i) {
    gridList[i]->SetActive(false);
    gridList[i]->name = "Cell";
  }
}

void BagWindow::ShowCell(qf::GameObject& cell, int id, int count) {
  cell.SetActive(true);
  cell.name = "Item" + std::to_string(id);
  const std::shared_ptr<PropData> record = CatalogueRecord(id);
  if (!record) qf::log::Warning("BagWindow: item " + std::to_string(id) + " is not in the prop catalogue");
  if (auto* icon = Part<qf::Image>(cell, "Icon")) icon->SetSprite(record ? record->sprite : std::string());
  if (auto* text = Part<qf::Text>(cell, "Count")) text->SetText(std::to_string(count));
  if (auto* toggle = cell.GetComponent<qf::Toggle>()) {
    qf::GameObject* target = &cell;
    toggle->onValueChanged.AddListener([this, target, id](bool on) { OnCellSelected(*target, id, on); });
  }
}

void BagWindow::OnCellSelected(qf::GameObject& cell, int id, bool on) {
  if (!on) {
    HideDetail();
    return;
  }
  checkItem = &cell;
  const std::shared_ptr<PropData> record = CatalogueRecord(id);
  if (!record || !itemDetailObj) return;
  itemDetailObj->SetActive(true);
  if (auto* icon = Part<qf::Image>(*itemDetailObj, "DetailIconFrame/DetailIcon")) icon->SetSprite(record->sprite);
  if (auto* text = Part<qf::Text>(*itemDetailObj, "DetailText")) text->SetText(record->name + "\n" + record->desc);
  if (TakeBtn) {
    // Without this, one press would also take the items selected earlier, since each selection
    // adds a listener.
    TakeBtn->onClick.RemoveAllListeners();
    const bool usable = record->action && CanBeTaken(id);
    TakeBtn->gameObject()->SetActive(usable);
    if (usable) TakeBtn->onClick.AddListener([this, id] { TakeItem(id); });
  }
}

void BagWindow::HideDetail() {
  if (itemDetailObj) itemDetailObj->SetActive(false);
  if (TakeBtn) TakeBtn->onClick.RemoveAllListeners();
}

// Repeats the button's conditions and checks that the bag still holds the item, because this
// method is public and can be called without the button. The player check comes before any unit is
// used up.
void BagWindow::TakeItem(int id) {
  const std::shared_ptr<PropData> record = CatalogueRecord(id);
  if (!record || !record->action || !CanBeTaken(id) || !bag || !bag->contains(id)) return;
  GM& gm = *GM::Instance();
  if (PropActionNeedsPlayer(record->ActionName()) && !gm.playerO) {
    gm.Windows().OpenMessageWindow(kNeedsALevel);
    return;
  }
  // Taking the last unit rebuilds the cells and clears the take button's listeners, including the
  // one that led here. The id is a copy held by this call, so the action still gets the right
  // value.
  if (record->IsConsumable) TakeConsumable(id);
  record->action(id);
}

void BagWindow::TakeConsumable(int id) {
  if (!bag) return;
  const auto entry = bag->find(id);
  if (entry == bag->end()) return;
  entry->second -= 1;
  // A count of 3 becomes 2 and only the cell's text changes; a count of 1 becomes 0 and falls
  // through to the removal below.
  if (entry->second > 0) {
    if (const auto cell = itemCases.find(id); cell != itemCases.end() && cell->second) {
      if (auto* text = Part<qf::Text>(*cell->second, "Count")) text->SetText(std::to_string(entry->second));
    }
    return;
  }
  // BuildCells draws a cell for every entry whatever its count, so the used-up entry must be
  // erased before the rebuild.
  bag->erase(entry);
  WriteBagFile();
  BuildCells();
}

void BagWindow::WriteBagFile() {
  // A saved profile on disk belongs to a game that is not running (saving ends the game, loading
  // deletes the file): its bag is this file, and writing the running game's bag into it would
  // change that save. The hub's save writes the bag with the rest of the profile.
  if (std::filesystem::exists(PathData::SaveFile(PathData::ChararcterDataPath))) {
    qf::log::Info("BagWindow: a saved game waits to be loaded; its bag file is kept");
    return;
  }
  GM::Save(PathData::bagPath, GM::SerializeDictionaryToJsonString(*bag));
}

}  // namespace game
