/*
 * Writes the ready line, then answers input lines one at a time with the session's JSON, flushing
 * each reply so a waiting client sees it before the next read.
 */
#include "engine/driver/DriverLoop.h"

#include <istream>
#include <ostream>
#include <string>

#include "engine/driver/DriverSession.h"

namespace qf {

int RunDriverLoop(DriverSession& session, std::istream& in, std::ostream& out, const nlohmann::json& ready) {
  nlohmann::json first = ready;
  first["ok"] = true;
  first["ready"] = true;
  // Replies keep Chinese text readable; invalid UTF-8 from the game is replaced, not fatal.
  out << first.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << std::endl;
  std::string line;
  // Quit and stop are checked before getline, which could otherwise block on a client that sends
  // nothing more.
  while (!session.quitRequested() && !session.stopRequested() && std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const nlohmann::json reply = session.Handle(line);
    out << reply.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << std::endl;
  }
  return session.faultSeen() ? 1 : 0;
}

}  // namespace qf
