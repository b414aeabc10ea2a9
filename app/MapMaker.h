#pragma once
// The map editor (`qingfeng --map-editor LAND`), a developer's tool: a land's 20 x 20 grid as
// squares on the screen (30 x 30, 31 apart, the first at (-525, 325) from the screen's middle),
// with three modes switched by a button:
//  - painting (MapMaker): a square clicked takes the chosen colour; "保存" writes the 400 cells as
//    the land's grid file, "读取" reads them back;
//  - cities (MapCityData): a square clicked is marked (drawn at alpha 0.3), or unmarked while
//    "取消标记" is on; "添加城市" closes the marked squares as one city; "保存" writes one city file
//    per city, numbered from 0: grey squares go to its interior, gate squares (with their colour)
//    to its gates, white ones to its surroundings (colours compared as the game does);
//  - terrain (TerrainMap): the scene's "Map" is rebuilt as the game manager's editor view of the
//    land (GM.CreateMap), seen from above.
// Files go into the resource folder in use, under Json/Map/MapGridData and Json/Map/MapCityData,
// named as the game reads them. A click that hits no square logs "未击中物体".

#include <set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace qf {
class Image;
class Text;
}  // namespace qf

namespace app {

class MapMaker;

enum class MapMakerEnum { MapMaker = 0, MapCityData = 1, TerrainMap = 2 };

// One square of the editor's grid.
class MapGrid : public qf::Component, public qf::IPointerClickHandler {
 public:
  qf::Ref<qf::Image> image;  // its colour is the cell's colour
  qf::Vec2 pos{0.0f};        // column, row
  qf::Ref<MapMaker> maker;

  void OnPointerClick(qf::PointerEventData& e) override;
};

class MapMaker : public qf::Component, public qf::IPointerClickHandler {
 public:
  int land = 0;
  MapMakerEnum mode = MapMakerEnum::MapMaker;
  qf::Vec4 currentColor{0.0f, 0.0f, 0.0f, 1.0f};
  bool unmarking = false;  // in the cities mode, clicks take marks off

  // Builds the editor's screen under its object and loads the land's grid.
  void Build();

  void OnGridClicked(MapGrid& grid);
  // Clicks on the editor's background: they hit no square.
  void OnPointerClick(qf::PointerEventData& e) override;
  void SwitchMode();
  void Save();
  void Load();
  void AddCity();

  std::size_t cityCount() const { return cities_.size(); }

 private:
  void SaveGrid();
  void SaveCities();
  void ShowStatus(const std::string& text);
  void ShowMode();
  MapGrid* Grid(int column, int row) const;

  std::vector<qf::Ref<MapGrid>> grids_;   // row by row
  std::vector<std::vector<int>> cities_;  // grid indices of each city, in the order they were added
  qf::Ref<qf::GameObject> gridPanel_;
  qf::Ref<qf::Text> modeText_;
  qf::Ref<qf::Text> statusText_;
  qf::Ref<qf::GameObject> cityButtons_;
};

}  // namespace app
