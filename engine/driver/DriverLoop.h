#pragma once
// Runs the automation protocol over text streams until "quit" or the end of the input.

#include <iosfwd>

#include <nlohmann/json.hpp>

namespace qf {

class DriverSession;

// Writes {"ok":true,"ready":true,...} first so the client knows the game is up, then one reply
// line per request line, until quit, the end of the input or a request to stop
// (DriverHooks::stopRequested). Returns the process exit code: 1 when a request failed inside the
// game (DriverSession::faultSeen), otherwise 0.
int RunDriverLoop(DriverSession& session, std::istream& in, std::ostream& out, const nlohmann::json& ready);

}  // namespace qf
