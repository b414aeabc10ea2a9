#include "game/hud/ChangAn.h"

#include <cstddef>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"

namespace game {

void ChangAn::Fields(qf::FieldVisitor& v) {
  Component::Fields(v);
  v("pings", pings);
  v("attackType", attackType);
}

void ChangAn::Start() {
  // The control's own button: the press starts the hold, the release (wherever the finger lifts)
  // ends it.
  if (auto* button = GetComponent<qf::Button>()) {
    button->onPress.AddListener([this] { PointDown(); });
    button->onRelease.AddListener([this] { LongPress(false); });
  }
}

void ChangAn::PointDown() {
  if (onPointDown) onPointDown(this);
  currentAnimationIsPressing = true;
  LongPress(true);
}

void ChangAn::LongPress(bool bStart) {
  if (bStart) {
    IsStart = true;
    LastTime = qf::Time::time();
    return;
  }
  currentAnimationIsPressing = false;
  Deliver();
}

void ChangAn::OnPressing() {
  if (!IsStart || pingsIndex < 0 || static_cast<std::size_t>(pingsIndex) >= pings.size()) return;
  const float stage = pings[static_cast<std::size_t>(pingsIndex)];
  if (stage <= 0.0f || LastTime <= 0.0f || qf::Time::time() - LastTime <= stage) return;
  ++pingsIndex;
  if (static_cast<std::size_t>(pingsIndex) < pings.size()) {
    LongPress(true);
    return;
  }
  IsStart = false;
  Deliver();
}

void ChangAn::Deliver() {
  // Called from a local copy: the receiver may replace onTrigger while it runs. Whatever it
  // installs is dropped by the reset, as every result ends the press.
  std::function<void(int)> receiver = onTrigger;
  if (receiver) receiver(pingsIndex);
  Reset();
}

void ChangAn::Reset() {
  pingsIndex = 0;
  IsStart = false;
  LastTime = 0.0f;
  onTrigger = nullptr;
  endTrigger = nullptr;
}

}  // namespace game
