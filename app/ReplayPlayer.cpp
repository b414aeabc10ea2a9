/*
 * Replays a recording against a live engine and stops at the first checkpoint that does not match.
 * Two cursors only move forward: PrepareNextFrame advances through the actions before a frame
 * runs, and Compare steps past one checkpoint at a time. Checkpoints the game announces during a
 * frame arrive through OnStateCheckpoint, periodic and end ones are taken up by AfterFrame, and
 * both lead to Compare. Finish must come after the last frame, since it settles what is left.
 */
#include "app/ReplayPlayer.h"

#include <algorithm>

#include "app/ReplayRecorder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"

namespace app {

namespace {

constexpr std::size_t kMaxLoggedValueBytes = 2000;

// The recording's checkpoint `index`: its moment and frame, and for the end of a level which
// level of the run it ended (the n-th level end is the end of level n).
std::string Describe(const std::vector<ReplayCheckpoint>& checkpoints, std::size_t index) {
  const ReplayCheckpoint& c = checkpoints[index];
  std::string text = c.moment + " at frame " + std::to_string(c.frame);
  if (c.moment != game::kLevelEndCheckpoint) return text;
  // The count includes `index` itself, hence the + 1: with level ends at indexes 1 and 3, index 3
  // gives level 2.
  const auto level = std::count_if(checkpoints.begin(), checkpoints.begin() + static_cast<std::ptrdiff_t>(index) + 1,
                                   [](const ReplayCheckpoint& k) { return k.moment == game::kLevelEndCheckpoint; });
  return text + ", the end of level " + std::to_string(level);
}

std::string ValueText(const nlohmann::json& value) {
  std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (text.size() <= kMaxLoggedValueBytes) return text;
  // Cut at the start of a character, not inside one.
  std::size_t cut = kMaxLoggedValueBytes;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  // A three-byte character at bytes 1999 to 2001 moves the cut back from 2000 to 1999, so it is
  // dropped whole.
  text.resize(cut);
  text += "…";
  return text;
}

const ReplayPart* FindPart(const std::vector<ReplayPart>& parts, const std::string& name) {
  for (const ReplayPart& p : parts)
    if (p.name == name) return &p;
  return nullptr;
}

}  // namespace

// Keeps references to the engine, the input and the replay, so all three must outlive the player.
ReplayPlayer::ReplayPlayer(qf::Engine& engine, qf::Input& input, const Replay& replay,
                           std::function<void(const std::string&)> armFault)
    : engine_(engine),
      input_(input),
      replay_(replay),
      armFault_(std::move(armFault)),
      frameSeconds_(replay.header.frameSeconds) {}

void ReplayPlayer::ListenToCheckpoints(game::Providers& providers) {
  checkpoints_ = providers.Register<game::StateCheckpoints>(*this);
}

bool ReplayPlayer::finished() const {
  return difference_.has_value() || engine_.time().frameCount >= replay_.frames;
}

// Uses the recorder's numbering, frameCount + 1: with 41 frames run, it applies, in file order,
// the waiting actions marked 42 or earlier. A frame time set here stays in force until another
// action changes it.
float ReplayPlayer::PrepareNextFrame() {
  const std::int64_t frame = engine_.time().frameCount + 1;
  const std::vector<ReplayAction>& actions = replay_.actions;
  for (; nextAction_ < actions.size() && actions[nextAction_].frame <= frame; ++nextAction_) {
    const ReplayAction& a = actions[nextAction_];
    switch (a.kind) {
      case ReplayAction::Kind::input:
        input_.Apply(a.input);
        break;
      case ReplayAction::Kind::frameSeconds:
        frameSeconds_ = a.frameSeconds;
        break;
      case ReplayAction::Kind::seed:
        qf::Random::InitState(a.seed);
        break;
      case ReplayAction::Kind::fault:
        if (armFault_) armFault_(a.fault);
        break;
    }
  }
  return frameSeconds_;
}

// Announced checkpoints are consumed during their frame, so one still waiting here did not come.
// The loop allows for several checkpoints on one frame, such as a periodic one followed by the
// end.
void ReplayPlayer::AfterFrame() {
  const std::int64_t frame = engine_.time().frameCount;
  const std::vector<ReplayCheckpoint>& expected = replay_.checkpoints;
  while (!difference_ && nextCheckpoint_ < expected.size() && expected[nextCheckpoint_].frame <= frame) {
    const ReplayCheckpoint& next = expected[nextCheckpoint_];
    if (!next.afterFrame()) {
      Differ("the recording's checkpoint " + std::to_string(nextCheckpoint_ + 1) + " (" +
             Describe(expected, nextCheckpoint_) + ") did not come in the replay");
      return;
    }
    if (next.frame < frame) return;  // a later frame than the replay has run: Finish reports it
    Compare(next.moment);
  }
}

void ReplayPlayer::OnStateCheckpoint(game::GM& /*gm*/, std::string_view moment) {
  if (difference_) return;
  const std::int64_t frame = engine_.time().frameCount;
  if (nextCheckpoint_ >= replay_.checkpoints.size()) {
    Differ("the replay reached " + std::string(moment) + " at frame " + std::to_string(frame) +
           ", which the recording does not have");
    return;
  }
  Compare(moment);
}

// Needs nextCheckpoint_ to be within the recording, which both callers check. The cursor moves on
// first, so a mismatch also counts as compared, and later mentions of this checkpoint use
// nextCheckpoint_ - 1.
void ReplayPlayer::Compare(std::string_view moment) {
  const ReplayCheckpoint& recorded = replay_.checkpoints[nextCheckpoint_];
  const std::int64_t frame = engine_.time().frameCount;
  const std::string number = std::to_string(nextCheckpoint_ + 1);
  ++nextCheckpoint_;
  ++compared_;
  if (recorded.moment != moment || recorded.frame != frame) {
    Differ("checkpoint " + number + ": the replay reached " + std::string(moment) + " at frame " +
           std::to_string(frame) + " where the recording has " + Describe(replay_.checkpoints, nextCheckpoint_ - 1));
    return;
  }
  const ReplayCheckpoint replayed = CheckpointNow(engine_, frame, moment);
  if (replayed.hash == recorded.hash) return;
  std::string parts;
  for (const ReplayPart& r : recorded.parts) {
    const ReplayPart* p = FindPart(replayed.parts, r.name);
    if (p && p->hash == r.hash) continue;
    parts += (parts.empty() ? "" : ", ") + r.name;
    qf::log::Errorf("replay: {} recorded {}", r.name, r.value.is_null() ? "(no value kept)" : ValueText(r.value));
    qf::log::Errorf("replay: {} replayed {}", r.name, p ? ValueText(p->value) : "(missing)");
  }
  // The first pass cannot see parts that only the replay has: with A and B recorded but A and C
  // replayed, it reports B and this one reports C.
  for (const ReplayPart& p : replayed.parts) {
    if (FindPart(recorded.parts, p.name)) continue;
    parts += (parts.empty() ? "" : ", ") + p.name;
    qf::log::Errorf("replay: {} recorded (missing)", p.name);
    qf::log::Errorf("replay: {} replayed {}", p.name, ValueText(p.value));
  }
  Differ("the replay differs from the recording at checkpoint " + number + " of " +
         std::to_string(replay_.checkpoints.size()) + " (" + Describe(replay_.checkpoints, nextCheckpoint_ - 1) +
         "): " + parts);
}

// Stops listening, then runs AfterFrame's check once more for checkpoints up to the current frame,
// such as the end of a recording that ran no frames. Whatever still waits is reported as not
// reached.
void ReplayPlayer::Finish() {
  checkpoints_.Reset();
  if (difference_) return;
  AfterFrame();
  if (!difference_ && nextCheckpoint_ < replay_.checkpoints.size())
    Differ("the replay ended at frame " + std::to_string(engine_.time().frameCount) +
           " before the recording's checkpoint " + std::to_string(nextCheckpoint_ + 1) + " (" +
           Describe(replay_.checkpoints, nextCheckpoint_) + ")");
}

// Callers test difference_ beforehand, so the first difference is the one kept; setting it also
// makes finished() true.
void ReplayPlayer::Differ(std::string text) {
  qf::log::Error("replay: " + text);
  difference_ = std::move(text);
}

}  // namespace app
