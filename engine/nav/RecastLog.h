#pragma once
// Recast reports problems only through its context: this one forwards them to the engine's log.

#include <Recast.h>

namespace qf {

class RecastLog : public rcContext {
 public:
  RecastLog() : rcContext(true) {}

 protected:
  void doLog(const rcLogCategory category, const char* message, const int length) override;
};

}  // namespace qf
