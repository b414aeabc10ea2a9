/*
 * Numbers objects from 1, leaving 0 for an empty Ref, and clears alive on destruction.
 */
#include "engine/core/Ref.h"


namespace qf {

namespace {
std::uint64_t NextInstanceId() {
  static std::uint64_t next = 0;
  return ++next;
}
}  // namespace

Object::Object() : token_(std::make_shared<LifeToken>()) { token_->id = NextInstanceId(); }

Object::~Object() { token_->alive = false; }

}  // namespace qf
