#include "app/RunSummary.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "game/combat/PlayerO.h"
#include "game/core/GM.h"
#include "game/statehash/StateHash.h"

namespace app {

namespace {
// Seconds and factors to the thousandth, so the line stays short.
double Rounded(double value) {
  return std::round(value * 1000.0) / 1000.0;
}
}  // namespace

std::string RunSummaryLine(const RunSummary& s) {
  const double factor = s.wallSeconds > 0.0 ? s.gameSeconds / s.wallSeconds : 0.0;
  const nlohmann::ordered_json line = {
      {"seed", s.seed},
      {"levelsWon", s.levelsWon},
      {"deaths", s.deaths},
      {"merit", s.merit},
      {"coins", s.coins},
      {"gameSeconds", Rounded(s.gameSeconds)},
      {"wallSeconds", Rounded(s.wallSeconds)},
      {"realTimeFactor", Rounded(factor)},
      {"hash", s.hash},
      {"error", s.error ? nlohmann::ordered_json(*s.error) : nlohmann::ordered_json(nullptr)}};
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void RunTally::AfterFrame() {
  const game::GM* gm = game::GM::Existing();
  if (!gm) return;
  // A game (new or loaded) starts its wins from its profile's: only a rise within one game is a
  // level won.
  if (gm->characterDataCache != profile_) {
    profile_ = gm->characterDataCache;
    lastWins_ = gm->winCount;
  }
  if (gm->winCount > lastWins_) levelsWon_ += gm->winCount - lastWins_;
  lastWins_ = gm->winCount;
  // The victory settlement pays the level's merit and clears it.
  if (gm->contribution < lastMerit_) meritPaid_ += lastMerit_;
  lastMerit_ = gm->contribution;
  if (gm->characterDataCache) {
    const auto coins = gm->characterDataCache->bag.find(1);
    coins_ = coins == gm->characterDataCache->bag.end() ? 0 : coins->second;
  }
  game::PlayerO* player = gm->playerO.get();
  if (player != player_.get()) {
    player_ = player;
    playerDead_ = false;
  }
  if (player) {
    // A fall is the loss of the last hit point. The dead flag alone is no death: the last boss's
    // fall also sets it, so that nothing hurts the player before the win.
    const bool fallen = player->HP <= 0.0f;
    if (fallen && !playerDead_) ++deaths_;
    playerDead_ = fallen;
  }
}

RunSummary RunTally::Summary(std::uint32_t seed, double wallSeconds, std::optional<std::string> error) const {
  RunSummary s;
  s.seed = seed;
  s.levelsWon = levelsWon_;
  s.deaths = deaths_;
  s.merit = meritPaid_ + lastMerit_;
  s.coins = coins_;
  s.gameSeconds = engine_.time().time;
  s.wallSeconds = wallSeconds;
  s.hash = game::HashHex(game::ComputeStateHash(engine_).value);
  s.error = std::move(error);
  return s;
}

}  // namespace app
