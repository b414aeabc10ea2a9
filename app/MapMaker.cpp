/*
 * Edits a land's cell colours on screen and writes them out as grid and city files. Build creates
 * the squares and buttons and then loads the stored grid; after that, button callbacks and clicks
 * on squares drive the work. Within the editor a square's image colour is the one record of its
 * cell: red, green and blue say what the cell is, and alpha doubles as the city mark. Painting,
 * marking, AddCity, Load and both save methods share that colour, so a change in how alpha is used
 * concerns them all. Closed cities keep square indices, not colours.
 */
#include "app/MapMaker.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GM.h"
#include "game/core/PathData.h"
#include "game/world/MapCellColor.h"
#include "game/world/MapCityData.h"
#include "game/world/MapFileText.h"

namespace app {

namespace {

constexpr int kCount = 20;
constexpr float kSquare = 30.0f;
constexpr float kSpacing = 31.0f;
const qf::Vec2 kFirstSquare{-525.0f, 325.0f};
// Has to stay below the 0.5 that AddCity tests for, since alpha is the one sign that a square is
// marked.
constexpr float kMarkedAlpha = 0.3f;
const qf::Vec4 kInk{0.118f, 0.106f, 0.094f, 1.0f};
const qf::Vec4 kPaper{0.937f, 0.902f, 0.824f, 1.0f};
const qf::Vec4 kCinnabar{0.722f, 0.196f, 0.165f, 1.0f};

struct Swatch {
  const char* name;
  const char* label;
  glm::vec4 colour;
};
const Swatch kSwatches[] = {
    {"Open", "空地", game::cell_color::kOpen},
    {"Wall", "墙", game::cell_color::kWall},
    {"City", "城内", game::cell_color::kCityInterior},
    {"GateNorthSouth", "城门·南北墙", game::cell_color::kGateNorthSouth},
    {"GateEastWest", "城门·东西墙", game::cell_color::kGateEastWest},
    {"TreasuryNorth", "宝库·门北", game::cell_color::kTreasuryNorth},
    {"TreasurySouth", "宝库·门南", game::cell_color::kTreasurySouth},
    {"TreasuryEast", "宝库·门东", game::cell_color::kTreasuryEast},
    {"TreasuryWest", "宝库·门西", game::cell_color::kTreasuryWest},
    {"KeptFree", "留空", game::cell_color::kKeptFree},
    {"KeptFreeOpen", "留空·无碰撞", game::cell_color::kKeptFreeOpen},
};

// Both anchors sit at the parent's middle, so the position counts from there and the size is
// absolute instead of stretching with the parent.
qf::GameObject* Node(qf::GameObject& parent, const std::string& name, qf::Vec2 position, qf::Vec2 size) {
  qf::GameObject* g = parent.scene().CreateObject(name, &parent.transform());
  qf::RectTransform& rect = qf::RectOf(*g);
  rect.SetAnchors(qf::Vec2(0.5f), qf::Vec2(0.5f));
  rect.SetAnchoredPosition(position);
  rect.SetSizeDelta(size);
  return g;
}

qf::Text* Label(qf::GameObject& parent, const std::string& name, const std::string& text, int size,
                qf::TextAnchor alignment, qf::Vec2 position, qf::Vec2 box) {
  qf::GameObject* g = Node(parent, name, position, box);
  auto* label = g->AddComponent<qf::Text>();
  label->SetText(text);
  label->fontSize = size;
  label->alignment = alignment;
  label->color = kInk;
  // Keeps the text out of pointer hit tests, so a click on a caption reaches the button beneath
  // it.
  label->raycastTarget = false;
  return label;
}

// The caption is a child as large as the button, which lets MiddleCenter centre it. Its colour is
// set after Label returns, because Label paints text in ink and dark buttons need light text.
qf::Button* MakeButton(qf::GameObject& parent, const std::string& name, const std::string& text, qf::Vec2 position,
                       qf::Vec2 size, qf::Vec4 colour, qf::Vec4 textColour, std::function<void()> onClick) {
  qf::GameObject* g = Node(parent, name, position, size);
  g->AddComponent<qf::Image>()->color = colour;
  auto* button = g->AddComponent<qf::Button>();
  button->onClick.AddListener(std::move(onClick));
  qf::Text* label = Label(*g, "Text", text, 26, qf::TextAnchor::MiddleCenter, qf::Vec2(0.0f), size);
  label->color = textColour;
  return button;
}

// Writes to a neighbouring temporary file and renames it over the real one, so a failed write
// leaves the previous file whole. Failures are thrown, and Save turns them into a status message.
void WriteResource(const std::string& path, const std::string& text) {
  const std::filesystem::path file = qf::ResourceStore::Instance().root() / (path + ".json");
  std::filesystem::create_directories(file.parent_path());
  const std::filesystem::path temporary = file.string() + ".writing";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    // Flushing first brings buffered write errors to light before the check; the enclosing block
    // then closes the file ahead of the rename.
    out.flush();
    if (!out) throw std::runtime_error("cannot write " + temporary.string());
  }
  std::filesystem::rename(temporary, file);
  qf::log::Infof("地图编辑器：已写入 {}", file.string());
}

const char* ModeLabel(MapMakerEnum mode) {
  switch (mode) {
    case MapMakerEnum::MapMaker:
      return "模式：绘制格子";
    case MapMakerEnum::MapCityData:
      return "模式：标记城市";
    case MapMakerEnum::TerrainMap:
      return "模式：地形预览";
  }
  return "";
}

}  // namespace

void MapGrid::OnPointerClick(qf::PointerEventData&) {
  if (maker) maker->OnGridClicked(*this);
}

// Squares are stored row by row: column 3 of row 2 is index 2 * 20 + 3 = 43. There is no range
// check here, so callers must keep both numbers within 0 to 19.
MapGrid* MapMaker::Grid(int column, int row) const {
  return grids_[static_cast<std::size_t>(row * kCount + column)].get();
}

// Expects land to be set already and to run once per editor, since it appends its squares to
// grids_.
void MapMaker::Build() {
  qf::GameObject& root = *gameObject();
  qf::RectTransform& rect = qf::RectOf(root);
  // Anchors at opposite corners with a zero size difference make the editor fill its parent.
  rect.SetAnchors(qf::Vec2(0.0f), qf::Vec2(1.0f));
  rect.SetSizeDelta(qf::Vec2(0.0f));
  root.AddComponent<qf::Image>()->color = kPaper;  // the background, where missed clicks land

  qf::GameObject* panel = Node(root, "Grid", qf::Vec2(0.0f), qf::Vec2(0.0f));
  gridPanel_ = panel;
  for (int r = 0; r < kCount; ++r) {
    for (int c = 0; c < kCount; ++c) {
      // Screen y grows upwards while rows count downwards, hence the minus. Column 3 of row 2
      // lands at (-525 + 93, 325 - 62) = (-432, 263).
      const qf::Vec2 at = kFirstSquare + qf::Vec2(static_cast<float>(c) * kSpacing, -static_cast<float>(r) * kSpacing);
      qf::GameObject* square = Node(*panel, std::to_string(c) + "_" + std::to_string(r), at, qf::Vec2(kSquare));
      auto* image = square->AddComponent<qf::Image>();
      auto* grid = square->AddComponent<MapGrid>();
      grid->image = image;
      grid->pos = qf::Vec2(static_cast<float>(c), static_cast<float>(r));
      grid->maker = this;
      // The order of these appends is what Grid and the indices in cities_ rely on.
      grids_.emplace_back(grid);
    }
  }

  qf::GameObject* tools = Node(root, "Panel", qf::Vec2(0.0f), qf::Vec2(0.0f));
  Label(*tools, "Title", "地图编辑器 · 第" + std::to_string(land) + "块地", 40, qf::TextAnchor::UpperLeft,
        qf::Vec2(520.0f, 440.0f), qf::Vec2(700.0f, 60.0f));
  modeText_ =
      Label(*tools, "Mode", "", 30, qf::TextAnchor::UpperLeft, qf::Vec2(520.0f, 380.0f), qf::Vec2(700.0f, 44.0f));
  statusText_ =
      Label(*tools, "Status", "", 26, qf::TextAnchor::UpperLeft, qf::Vec2(520.0f, -420.0f), qf::Vec2(700.0f, 80.0f));
  const qf::Vec2 buttonSize(200.0f, 64.0f);
  MakeButton(*tools, "ModeBtn", "切换模式", qf::Vec2(280.0f, 300.0f), buttonSize, kInk, kPaper,
             [this] { SwitchMode(); });
  MakeButton(*tools, "SaveBtn", "保存", qf::Vec2(500.0f, 300.0f), buttonSize, kCinnabar, kPaper, [this] { Save(); });
  MakeButton(*tools, "LoadBtn", "读取", qf::Vec2(720.0f, 300.0f), buttonSize, kInk, kPaper, [this] { Load(); });
  qf::GameObject* cityButtons = Node(*tools, "Cities", qf::Vec2(0.0f), qf::Vec2(0.0f));
  cityButtons_ = cityButtons;
  MakeButton(*cityButtons, "AddBtn", "添加城市", qf::Vec2(280.0f, 220.0f), buttonSize, kInk, kPaper,
             [this] { AddCity(); });
  MakeButton(*cityButtons, "UnmarkBtn", "取消标记", qf::Vec2(500.0f, 220.0f), buttonSize, kInk, kPaper, [this] {
    unmarking = !unmarking;
    ShowStatus(unmarking ? "点击格子取消标记" : "点击格子标记城市");
  });
  for (std::size_t i = 0; i < std::size(kSwatches); ++i) {
    const Swatch& s = kSwatches[i];
    // Three swatches to a row: number 4 falls in column 1 of row 1, at (500, 36).
    const qf::Vec2 at(280.0f + static_cast<float>(i % 3) * 220.0f, 120.0f - static_cast<float>(i / 3) * 84.0f);
    const qf::Vec4 colour = s.colour;
    // The channels add up to 3 for white, so 1.5 is the halfway point between dark captions and
    // light ones.
    const float brightness = s.colour.x + s.colour.y + s.colour.z;
    MakeButton(*tools, std::string("Colour") + s.name, s.label, at, buttonSize, colour,
               brightness > 1.5f ? kInk : kPaper, [this, colour, label = std::string(s.label)] {
                 currentColor = colour;
                 ShowStatus("画笔：" + label);
               });
  }
  // Comes last because Load colours the squares and reports through the status text, both of which
  // must exist by now.
  Load();
  ShowMode();
}

void MapMaker::ShowStatus(const std::string& text) {
  if (statusText_) statusText_->SetText(text);
}

void MapMaker::ShowMode() {
  if (modeText_) modeText_->SetText(ModeLabel(mode));
  // The terrain preview is drawn by the scene behind the canvas, so the squares are hidden and the
  // background turns fully transparent.
  if (gridPanel_) gridPanel_->SetActive(mode != MapMakerEnum::TerrainMap);
  if (cityButtons_) cityButtons_->SetActive(mode == MapMakerEnum::MapCityData);
  if (qf::Image* background = GetComponent<qf::Image>())
    background->SetAlpha(mode == MapMakerEnum::TerrainMap ? 0.0f : 1.0f);
}

void MapMaker::OnGridClicked(MapGrid& grid) {
  if (!grid.image) return;
  // A reference into the image, so the assignments below change the square at once.
  qf::Vec4& colour = grid.image->color;
  switch (mode) {
    case MapMakerEnum::MapMaker:
      colour = currentColor;
      break;
    case MapMakerEnum::MapCityData:
      // Only alpha changes, which keeps the cell's kind readable for SaveCities.
      colour.a = unmarking ? 1.0f : kMarkedAlpha;
      break;
    case MapMakerEnum::TerrainMap:
      break;
  }
}

void MapMaker::OnPointerClick(qf::PointerEventData&) {
  qf::log::Info("未击中物体");
}

void MapMaker::SwitchMode() {
  // Cycles 0, 1, 2 and back to 0; the 3 must match the number of modes in MapMakerEnum.
  mode = static_cast<MapMakerEnum>((static_cast<int>(mode) + 1) % 3);
  if (mode == MapMakerEnum::TerrainMap) {
    qf::Scene& scene = gameObject()->scene();
    // The old map goes immediately, before CreateMap runs, so that two maps never stand in the
    // scene together.
    if (qf::GameObject* map = scene.Find("Map")) scene.DestroyImmediate(map);
    game::GM& gm = *game::GM::Instance();
    gm.CreateMap(land, gm.mapGridLength, static_cast<float>(gm.mapGridCount));
    // The land's air brings its fog; the preview looks at the whole land from afar without it.
    if (auto* renderer = scene.engine().FindService<qf::Renderer>()) renderer->settings().fog = false;
  }
  ShowMode();
}

// Saves what the current mode edits; the terrain mode writes nothing. Errors end here as a log
// entry and a status line, so the editor keeps running with its unsaved work.
void MapMaker::Save() {
  try {
    if (mode == MapMakerEnum::MapMaker) SaveGrid();
    if (mode == MapMakerEnum::MapCityData) SaveCities();
  } catch (const std::exception& e) {
    qf::log::Error(std::string("地图编辑器：保存失败 ") + e.what());
    ShowStatus("保存失败");
  }
}

void MapMaker::SaveGrid() {
  std::vector<game::MapGridData> cells;
  for (const qf::Ref<MapGrid>& grid : grids_) cells.push_back({grid->pos, grid->image->color});
  WriteResource(game::PathData::MapGridData[static_cast<std::size_t>(land)], game::MapGridFileText(cells));
  ShowStatus("已保存格子");
}

// Colours are read now, not when the city was added, so repainting a square in between changes the
// list it goes to. Squares of other colours, such as walls, are left out of the file.
void MapMaker::SaveCities() {
  for (std::size_t k = 0; k < cities_.size(); ++k) {
    game::MapCityData city;
    city.mapID = land;
    city.cityID = static_cast<int>(k);
    for (int index : cities_[k]) {
      const MapGrid& grid = *grids_[static_cast<std::size_t>(index)];
      const glm::vec4 colour = grid.image->color;
      if (game::Approximate(colour, game::cell_color::kCityInterior)) {
        city.grayGrid.push_back(grid.pos);
      } else if (game::Approximate(colour, game::cell_color::kGateEastWest) ||
                 game::Approximate(colour, game::cell_color::kGateNorthSouth)) {
        // Alpha is written as 1 so that a square marked again for another city does not carry its
        // mark into the file.
        city.gateGrid.push_back({grid.pos, glm::vec4(colour.x, colour.y, colour.z, 1.0f)});
      } else if (game::Approximate(colour, game::cell_color::kOpen)) {
        city.whiteGrid.push_back(grid.pos);
      }
    }
    // The first city of land 3 becomes MapCityData3_0.
    WriteResource("Json/Map/MapCityData/MapCityData" + std::to_string(land) + "_" + std::to_string(k),
                  game::MapCityFileText(city));
  }
  ShowStatus("已保存" + std::to_string(cities_.size()) + "座城市");
}

void MapMaker::Load() {
  try {
    const std::vector<game::MapGridData> cells = game::GM::LandGrid(land);
    for (const game::MapGridData& cell : cells) {
      const int c = static_cast<int>(cell.pos.x), r = static_cast<int>(cell.pos.y);
      // Cells outside the 20 by 20 grid are skipped, as Grid would index past the squares.
      if (c < 0 || r < 0 || c >= kCount || r >= kCount) continue;
      // Alpha is forced to 1, so loading also takes the marks off the squares it covers. Squares
      // the file doesn't mention keep their present colour.
      Grid(c, r)->image->color = glm::vec4(cell.color.x, cell.color.y, cell.color.z, 1.0f);
    }
    ShowStatus("已读取格子");
  } catch (const std::exception& e) {
    qf::log::Warning(std::string("地图编辑器：没有读到格子 ") + e.what());
    ShowStatus("没有读到格子，从空地开始");
  }
}

// Collects the marked squares in index order: marks on columns 3 and 4 of row 2 give {43, 44}.
// Each mark is removed as it is collected, so the next city starts with none. Without marks
// nothing is added, which keeps empty cities out of the numbering.
void MapMaker::AddCity() {
  std::vector<int> city;
  for (std::size_t i = 0; i < grids_.size(); ++i) {
    qf::Vec4& colour = grids_[i]->image->color;
    if (colour.a < 0.5f) {
      city.push_back(static_cast<int>(i));
      colour.a = 1.0f;
    }
  }
  if (city.empty()) {
    ShowStatus("没有标记的格子");
    return;
  }
  cities_.push_back(std::move(city));
  ShowStatus("第" + std::to_string(cities_.size()) + "座城市：" + std::to_string(cities_.back().size()) + "格");
}

}  // namespace app
