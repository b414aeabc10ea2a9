#pragma once
// The base of every prop: an item whose effect lasts for one level. A prop in effect is listed in
// GM.usingPropList (Init adds it, OnEnd takes it out again); the level's clean-up ends every prop
// in that list, last to first. Most props only listen on the event bus and act when something is
// broadcast (a kill, the end of level loading, a drop, the population of the level).
//
// Listener bookkeeping: a prop registers its listeners through Listen, which remembers them, and
// removes them through StopListening; OnEnd removes every listener still held. A prop that acts
// once stops listening in its handler before it acts, so ending it later removes nothing twice. A
// prop that is destroyed removes what it still holds, so the bus never calls into a dead prop.
//
// Props are shared objects (the prop class registry makes them with std::make_shared): Init puts
// the prop itself into the list.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/core/CallBack.h"
#include "game/core/EventCenter.h"
#include "game/core/LevelPropAndEvent.h"

namespace game {

class Prop : public PropBase, public std::enable_shared_from_this<Prop> {
 public:
  explicit Prop(std::string className) : className_(std::move(className)) {}
  Prop(const Prop&) = delete;
  Prop& operator=(const Prop&) = delete;
  ~Prop() override;

  // Logs "道具：" + the class name + " Init" and lists the prop in GM.usingPropList. Derived classes
  // call it first and then add their listeners.
  void Init() override;
  // Takes the prop out of GM.usingPropList and removes every listener it holds.
  void OnEnd() override;
  virtual void ReInit() {}

  // The prop's class, as the catalogue's pictures name it ("BaiHuDan").
  const std::string& className() const { return className_; }
  // Whether the prop is listed in GM.usingPropList.
  bool InEffect() const;
  // How many bus listeners the prop holds.
  size_t heldListenerCount() const { return held_.size(); }

 protected:
  // Adds the listener on the bus and remembers it (a prop holds at most one listener per event).
  template <class... Args>
  void Listen(EventName eventType, CallBack<Args...> listener);
  // Removes the listener the prop holds for the event, if it holds one.
  void StopListening(EventName eventType);

 private:
  struct HeldListener {
    EventName eventType;
    std::function<void()> removeFromBus;
  };
  void StopListeningToEverything();

  std::string className_;
  std::vector<HeldListener> held_;
};

template <class... Args>
void Prop::Listen(EventName eventType, CallBack<Args...> listener) {
  StopListening(eventType);
  EventCenter::AddListener(eventType, listener);
  held_.push_back({eventType, [eventType, listener] { EventCenter::RemoveListener(eventType, listener); }});
}

}  // namespace game
