#pragma once
// What the bookkeeping of a death needs of the battle HUD's minimap: when the last boss of the
// level dies, the boss's marker stops following the boss. The minimap (MiniMap, game/hud) provides
// it (Providers.h) for as long as it lives; a level without a minimap (a hand-placed test level)
// has nothing to update.

namespace qf {
class Transform;
}  // namespace qf

namespace game {

class LevelMiniMap {
 public:
  static constexpr const char* kProvidedBy = "the minimap of the battle HUD (MiniMap)";
  virtual ~LevelMiniMap() = default;
  // The marker that follows this node stays where it is from now on; nothing when none follows it.
  virtual void RemoveInUpdateChangePosDic(qf::Transform& cTransform) = 0;
};

}  // namespace game
