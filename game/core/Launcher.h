#pragma once
// The start-up component of the scene. On creation it signs the player in through the account
// service (a failed or cancelled sign-in never stops the start-up), then opens the start window,
// or in test mode sets up the level placed in the scene by hand (GM.ModelInit).

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/core/AccountService.h"

namespace game {

class Launcher : public qf::Component {
 public:
  Launcher();

  bool isModel = false;  // test mode
  // The product's client identifier at the game store (18 lower-case letters and digits); a
  // setting of the scene, not a secret.
  std::string accountClientId;
  std::shared_ptr<AccountService> accountService;

  void Start() override;
  void Fields(qf::FieldVisitor& v) override;

  // True once the sign-in has finished and the start window (or test mode) has been opened.
  bool started() const { return started_; }

 private:
  qf::Routine Run();
  qf::Routine SignIn();
  void OpenGame();
  bool started_ = false;
};

}  // namespace game
