/*
 * Forwards Recast's errors and warnings to the engine's log and drops its progress messages.
 */
#include "engine/nav/RecastLog.h"

#include <string_view>

#include "engine/core/Log.h"

namespace qf {

void RecastLog::doLog(const rcLogCategory category, const char* message, const int length) {
  // The length bounds the view; a negative one gives empty text.
  const std::string_view text(message, length > 0 ? static_cast<size_t>(length) : 0);
  if (category == RC_LOG_ERROR) {
    log::Errorf("Navigation mesh: {}", text);
  } else if (category == RC_LOG_WARNING) {
    log::Warningf("Navigation mesh: {}", text);
  }
}

}  // namespace qf
