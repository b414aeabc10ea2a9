#pragma once
// The one a rescue brings someone back to: the girl's father, the dog's owner. His tree
// (docs/ai.md) announces him to the events when the player comes near, and again after the tree
// event "isSaved" says that his daughter (or dog) is free.

#include "game/combat/NeutralityC.h"

namespace game {

class GirlFather : public NeutralityC {
 public:
  static constexpr const char* kSavedEvent = "isSaved";
  // Sends the tree event "isSaved".
  void OnSaved();
};

}  // namespace game
