/*
 * Writes a run to the replay file as it happens. Input events wait in waitingInput_ until
 * BeforeFrame writes them, while reseeds, faults and checkpoints go to the writer at once.
 * CheckpointNow is shared with the player, so both sides hash the state and split it into parts in
 * the same way. Finish closes the recording, after which the hooks write nothing.
 */
#include "app/ReplayRecorder.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/statehash/StateHash.h"

namespace app {

ReplayCheckpoint CheckpointNow(qf::Engine& engine, std::int64_t frame, std::string_view moment) {
  const game::StateHash state = game::ComputeStateHash(engine);
  ReplayCheckpoint c;
  c.frame = frame;
  c.moment = std::string(moment);
  c.hash = game::HashHex(state.value);
  for (const game::StatePart& part : state.parts) c.parts.push_back({part.name, game::HashHex(part.hash), part.value});
  return c;
}

ReplayRecorder::ReplayRecorder(qf::Engine& engine, qf::Input& input, const std::filesystem::path& file,
                               const ReplayHeader& header)
    : engine_(engine),
      input_(input),
      writer_(file, header),
      checkpointFrames_(header.checkpointFrames),
      frameSeconds_(header.frameSeconds) {
  // Comes last: if the writer throws, the input is not left pointing at a recorder that was never
  // built.
  input_.SetObserver(this);
}

ReplayRecorder::~ReplayRecorder() {
  // An exception leaving a destructor would end the program, so a failed write is only logged.
  try {
    Finish();
  } catch (const std::exception& e) {
    qf::log::Error(e.what());
  }
}

void ReplayRecorder::ListenToCheckpoints(game::Providers& providers) {
  checkpoints_ = providers.Register<game::StateCheckpoints>(*this);
}

std::int64_t ReplayRecorder::NextFrame() const {
  return engine_.time().frameCount + 1;
}

void ReplayRecorder::OnInputEvent(const qf::InputEvent& event, std::int64_t frame) {
  ReplayAction a;
  a.frame = frame;
  a.kind = ReplayAction::Kind::input;
  a.input = event;
  waitingInput_.push_back(a);
}

void ReplayRecorder::OnStateCheckpoint(game::GM& /*gm*/, std::string_view moment) {
  if (!finished_) writer_.Write(CheckpointNow(engine_, engine_.time().frameCount, moment));
}

void ReplayRecorder::BeforeFrame(float frameSeconds) {
  if (finished_) return;
  for (const ReplayAction& a : waitingInput_) writer_.Write(a);
  waitingInput_.clear();
  // Exact comparison, starting from the header's value: a steady run writes no frame-time lines,
  // and the player keeps the last value it was given.
  if (frameSeconds == frameSeconds_) return;
  frameSeconds_ = frameSeconds;
  ReplayAction a;
  a.frame = NextFrame();
  a.kind = ReplayAction::Kind::frameSeconds;
  a.frameSeconds = frameSeconds;
  writer_.Write(a);
}

// With checkpointFrames_ at 60 this writes after frames 60, 120 and so on; testing for 0 first
// also keeps the modulo from dividing by zero.
void ReplayRecorder::AfterFrame() {
  const std::int64_t frame = engine_.time().frameCount;
  if (!finished_ && checkpointFrames_ > 0 && frame % checkpointFrames_ == 0)
    writer_.Write(CheckpointNow(engine_, frame, ReplayCheckpoint::kPeriodic));
}

void ReplayRecorder::Reseeded(std::uint32_t seed) {
  if (finished_) return;
  ReplayAction a;
  a.frame = NextFrame();
  a.kind = ReplayAction::Kind::seed;
  a.seed = seed;
  writer_.Write(a);
}

void ReplayRecorder::FaultArmed(const std::string& text) {
  if (finished_) return;
  ReplayAction a;
  a.frame = NextFrame();
  a.kind = ReplayAction::Kind::fault;
  a.fault = text;
  writer_.Write(a);
}

void ReplayRecorder::Finish() {
  if (finished_) return;
  // Set before anything can throw, so the destructor does not try again after a failed write.
  finished_ = true;
  waitingInput_.clear();
  input_.SetObserver(nullptr);
  checkpoints_.Reset();
  const std::int64_t frames = engine_.time().frameCount;
  writer_.Write(CheckpointNow(engine_, frames, ReplayCheckpoint::kEnd));
  writer_.End(frames);
}

}  // namespace app
