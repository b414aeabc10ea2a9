#pragma once
// The death window: revive, or give up the run. Reviving is offered only while the player has not
// revived in this run and has revive chances left (the player's counters), so a player revives at
// most once per run. Reviving broadcasts `resurgence` (the player's dead state revives it); giving
// up clears the level, ends the game and opens the title.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class PlayerC;
class PlayerResurgence;

class PlayerDeadWindow : public qf::Component {
 public:
  // Set by the template.
  qf::Ref<qf::Button> ResurgenceBtn;
  qf::Ref<qf::Button> OverBtn;
  qf::Ref<qf::Text> ResurgenceText;

  // Filled at run time.
  qf::Ref<PlayerC> playerC;  // the dead player, assigned by the window manager

  // Whether counters allow a revive: none used in this run and chances left.
  static bool CanRevive(int alreadyResurgenceCount, int ResurgenceChangeCount);

  // Set-up: the revive button only when the player may revive; the give-up button.
  void Start() override;
  void OnResurgenceBtn();
  void OnOverBtn();

  void Fields(qf::FieldVisitor& v) override;

 private:
  static PlayerResurgence* Counters();
};

}  // namespace game
