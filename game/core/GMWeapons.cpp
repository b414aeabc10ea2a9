// Weapon records (initial resources and save files), the weapon cache of a game, and equipping
// the player.

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/resources/Template.h"
#include "game/core/GM.h"
#include "game/core/PathData.h"
#include "game/core/WeaponWielder.h"

namespace game {

namespace {

struct Placement {
  qf::Vec3 position;
  qf::Vec3 eulerDegrees;
  float scale;
};

// Local placement of each weapon under the player's weapon parent.
std::optional<Placement> WeaponPlacement(int id) {
  switch (id) {
    case 10:
      return Placement{{0.00049f, 0.00046f, -0.0014f}, {-74.144f, 10.972f, -29.241f}, 0.8f};
    case 11:
      return Placement{{-0.003f, -0.013f, -0.036f}, {33.52f, -8.54f, -88.236f}, 2.5f};
    case 12:
      return Placement{{0.011f, 0.027f, -0.059f}, {37.822f, -12.586f, -292.837f}, 1.4f};
    case 13:
      return Placement{{0.002f, -0.001f, -0.001f}, {52.133f, -190.41f, 178.874f}, 0.21f};
    default:
      return std::nullopt;  // keeps the template's placement
  }
}

// Accepts every id: 13 and unknown ids alike fall to the default, so getting a template here does
// not prove that the weapon exists.
const std::string& WeaponTemplate(int id) {
  switch (id) {
    case 12:
      return PathData::Knife3Path;
    case 11:
      return PathData::Knife2Path;
    case 10:
      return PathData::Knife1Path;
    default:
      return PathData::Knife4Path;
  }
}

}  // namespace

// An id without a case gives an empty result, which RequireWeaponPath turns into an exception and
// ChangeWeapon reads as no weapon to take off. A new weapon id needs a case here, a branch in
// SaveWeaponData, a template, and a wider loop in LoadWeaponData.
std::optional<std::string> GM::GetWeaponDataPath(int id, DataKind kind) {
  const bool saved = kind == DataKind::normal;
  switch (id) {
    case 10:
      return saved ? PathData::knife1WeaponData : PathData::knife1WeaponInitialData;
    case 11:
      return saved ? PathData::knife2WeaponData : PathData::knife2WeaponInitialData;
    case 12:
      return saved ? PathData::knife3WeaponData : PathData::knife3WeaponInitialData;
    case 13:
      return saved ? PathData::knife4WeaponData : PathData::knife4WeaponInitialData;
    default:
      return std::nullopt;
  }
}

// Gives nothing for a file that is missing, unreadable, blank, JSON null or not parseable, or that
// holds another weapon's record; the callers below then fall back to the initial resource.
std::optional<WeaponData> GM::LoadWeaponData(std::string_view path) {
  const std::optional<std::string> text = Load(path);
  if (!text) return std::nullopt;
  std::optional<WeaponData> weapon = ParseSaveText<WeaponData>(path, *text);
  // Each weapon has its own file: a record that claims another weapon's id is not this weapon's.
  for (int id = 10; weapon && id <= 13; ++id) {
    // Only the id that owns this path is compared. For weapon 11's save path, id 10 is skipped,
    // and at 11 a record with ID 12 is set aside.
    if (GetWeaponDataPath(id, DataKind::normal) != path || weapon->ID == id) continue;
    SetAsideCorruptSave(path,
                        "the file of weapon " + std::to_string(id) + " holds weapon " + std::to_string(weapon->ID));
    return std::nullopt;
  }
  return weapon;
}

// The record's own ID picks the file, and any ID other than 10, 11 or 12 goes to weapon 13's file.
// The result of the save is dropped, so a run that does not save carries on with the record in
// memory.
void GM::SaveWeaponData(const WeaponData& weapon) {
  const std::string& file = weapon.ID == 10   ? PathData::knife1WeaponData
                            : weapon.ID == 11 ? PathData::knife2WeaponData
                            : weapon.ID == 12 ? PathData::knife3WeaponData
                                              : PathData::knife4WeaponData;
  SaveObjToPathCompact(weapon, file);
}

namespace {
std::string RequireWeaponPath(int id, GM::DataKind kind) {
  std::optional<std::string> path = GM::GetWeaponDataPath(id, kind);
  if (!path) throw std::invalid_argument("there is no weapon with id " + std::to_string(id));
  return *path;
}
}  // namespace

// Returns the shared cached record if there is one. Otherwise the record is built from disk and
// not entered in the cache, so changes to it are not seen by later calls unless it is saved.
std::shared_ptr<WeaponData> GM::GetWeaponData(int id) {
  if (auto it = weaponDataCacheDic.find(id); it != weaponDataCacheDic.end()) return it->second;
  if (std::optional<WeaponData> saved = LoadWeaponData(RequireWeaponPath(id, DataKind::normal))) {
    return std::make_shared<WeaponData>(*saved);
  }
  auto initial = std::make_shared<WeaponData>(ResourcesJsonToObj<WeaponData>(RequireWeaponPath(id, DataKind::initial)));
  // Writes the initial record out, so that the next load finds a save file.
  SaveWeaponData(*initial);
  return initial;
}

// Finds the record as GetWeaponData does, but caches it, so that equipping, unequipping and later
// lookups share one object.
std::shared_ptr<WeaponData> GM::WeaponRecordForEquipping(int id) {
  if (auto it = weaponDataCacheDic.find(id); it != weaponDataCacheDic.end()) return it->second;
  std::shared_ptr<WeaponData> record;
  if (std::optional<WeaponData> saved = LoadWeaponData(RequireWeaponPath(id, DataKind::normal))) {
    record = std::make_shared<WeaponData>(*saved);
  } else {
    record = std::make_shared<WeaponData>(ResourcesJsonToObj<WeaponData>(RequireWeaponPath(id, DataKind::initial)));
    SaveWeaponData(*record);
  }
  weaponDataCacheDic[id] = record;
  return record;
}

// Swaps the weapon's share of sumAttack along with the model. With a total of 20, an old power of
// 5 and a new power of 8, the total goes to 15 and then 23.
void GM::ChangeWeapon(int id) {
  WeaponWielder* player = providers.Find<WeaponWielder>();
  if (!player) throw std::logic_error("GM.ChangeWeapon: there is no player to hold the weapon");

  // Must run before currentWeaponID is overwritten, since it needs the old id. It subtracts the
  // power the cached record has now, so code that changes a held weapon's power must adjust
  // sumAttack as well.
  if (id != player->currentWeaponID() && GetWeaponDataPath(player->currentWeaponID(), DataKind::normal)) {
    player->sumAttack() -= WeaponRecordForEquipping(player->currentWeaponID())->power;
  }
  player->currentWeaponID() = id;

  qf::GameObject* weapon = qf::Instantiate(WeaponTemplate(id), player->weaponParent());
  const std::shared_ptr<WeaponData> data = WeaponRecordForEquipping(id);
  player->EquipWeapon(weapon, *data);
  player->sumAttack() += data->power;

  // The placement overrides the template's local transform, and is skipped when no object was
  // created; the record and attack are applied either way.
  if (weapon) {
    if (const std::optional<Placement> placement = WeaponPlacement(id)) {
      weapon->transform().SetLocalPosition(placement->position);
      weapon->transform().SetLocalEulerAngles(placement->eulerDegrees);
      weapon->transform().SetLocalScale(qf::Vec3(placement->scale));
    }
  }
}

}  // namespace game
