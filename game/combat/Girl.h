#pragma once
// The one a rescue frees and sends to someone: the abducted girl, who goes to her father, and the
// stolen dog, which goes to its owner. Her tree (docs/ai.md) keeps her where she is held until
// "isSaved", then takes her to "FatherEntity" and keeps her at his side once "isSeeFather" says
// the father has met the player again.

#include "game/combat/NeutralityC.h"

namespace game {

class Girl : public NeutralityC {
 public:
  // Freed: the tree's "FatherEntity" becomes the father's object (none without a father) and
  // "isSaved" true.
  void OnSaved(Character* father);
  // The father has seen the player after the rescue: the tree's "isSeeFather" becomes true.
  void SeeFather();
};

}  // namespace game
