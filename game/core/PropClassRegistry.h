#pragma once
// The prop classes by name. A prop's class is named by its catalogue picture ("BaiHuDan" for the
// picture "Texture/Prop/BaiHuDan"); GM.UseProp and the inn create props through this registry,
// which the props module fills at start-up, as component types fill the component registry.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/LevelPropAndEvent.h"

namespace game {

class PropClassRegistry {
 public:
  using Factory = std::function<std::shared_ptr<PropBase>()>;

  static PropClassRegistry& Instance();

  // Registers (or replaces) the class of that name.
  void Register(std::string name, Factory factory);
  template <class T>
  void Register(std::string name) {
    Register(std::move(name), [] { return std::make_shared<T>(); });
  }
  // A new prop of the named class, or null when no class has that name.
  std::shared_ptr<PropBase> Create(std::string_view name) const;
  bool Contains(std::string_view name) const;
  std::vector<std::string> Names() const;
  // Forgets a class (tests that register their own).
  void Unregister(std::string_view name);

 private:
  std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace game
