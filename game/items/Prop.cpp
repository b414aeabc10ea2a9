/*
 * Keeps a prop's two registrations in step: its entry in GM.usingPropList and its listeners on the
 * event bus. Init makes the first, Listen the second, and OnEnd undoes both.
 */
#include "game/items/Prop.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/core/GM.h"

namespace game {

Prop::~Prop() {
  StopListeningToEverything();
}

void Prop::Init() {
  qf::log::Info("道具：" + className_ + " Init");
  // shared_from_this throws std::bad_weak_ptr unless a shared_ptr already owns the prop.
  GM::Instance()->usingPropList.push_back(shared_from_this());
}

void Prop::OnEnd() {
  // Taking the prop out of the list may drop the last owner but this call's.
  const std::shared_ptr<Prop> keepAlive = weak_from_this().lock();
  if (GM* gm = GM::Existing()) {
    std::erase_if(gm->usingPropList, [this](const std::shared_ptr<PropBase>& p) { return p.get() == this; });
  }
  StopListeningToEverything();
}

bool Prop::InEffect() const {
  const GM* gm = GM::Existing();
  return gm && std::any_of(gm->usingPropList.begin(), gm->usingPropList.end(),
                           [this](const std::shared_ptr<PropBase>& p) { return p.get() == this; });
}

void Prop::StopListening(EventName eventType) {
  const auto it =
      std::find_if(held_.begin(), held_.end(), [eventType](const HeldListener& h) { return h.eventType == eventType; });
  if (it == held_.end()) return;
  // Moved out before the erase destroys its entry, so held_ no longer lists the listener when the
  // bus call runs.
  const std::function<void()> remove = std::move(it->removeFromBus);
  held_.erase(it);
  remove();
}

void Prop::StopListeningToEverything() {
  while (!held_.empty()) {
    // Each entry leaves held_ before its removal runs, so the loop always shrinks.
    const std::function<void()> remove = std::move(held_.back().removeFromBus);
    held_.pop_back();
    remove();
  }
}

}  // namespace game
