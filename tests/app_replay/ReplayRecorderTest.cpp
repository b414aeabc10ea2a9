// The recorder writes an input event with the frame that sees it, and only when that frame runs:
// an event that arrives after the last frame (the window closed, the frame limit reached) is left
// out, so the file never names a frame the recording did not run.

#include "app/ReplayRecorder.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/resources/DataFolder.h"
#include "game/core/GM.h"
#include "tests/support/EngineFixture.h"

namespace app {
namespace {

TEST(ReplayRecorderTest, AnInputAfterTheLastFrameIsLeftOutAndTheFileReadsBack) {
  qf::test::TempFolder data;
  qf::SetDataFolder(data.path());
  const std::filesystem::path file = data.path() / "run.jsonl";
  {
    qf::Engine engine;
    game::GM::Instance();
    qf::Input& input = engine.Service<qf::Input>();
    ReplayHeader header;
    header.seed = 4;
    ReplayRecorder recorder(engine, input, file, header);
    const float frame = 1.0f / 60.0f;
    for (int i = 0; i < 3; ++i) {
      input.Apply(qf::InputEvent::Touch(qf::InputEventKind::TouchDown, 0, qf::Vec2(100.0f + 10.0f * i, 200.0f)));
      input.Apply(qf::InputEvent::Touch(qf::InputEventKind::TouchUp, 0, qf::Vec2(100.0f + 10.0f * i, 200.0f)));
      recorder.BeforeFrame(frame);
      engine.Step(frame);
      recorder.AfterFrame();
    }
    // The run ends before the next frame: these inputs were seen by no frame.
    input.Apply(qf::InputEvent::Touch(qf::InputEventKind::TouchDown, 0, qf::Vec2(5.0f, 5.0f)));
    recorder.Finish();
  }
  const Replay replay = ReadReplay(file);
  EXPECT_EQ(replay.frames, 3);
  ASSERT_EQ(replay.actions.size(), 6u);
  for (std::size_t i = 0; i < replay.actions.size(); ++i) {
    EXPECT_EQ(replay.actions[i].kind, ReplayAction::Kind::input);
    EXPECT_EQ(replay.actions[i].frame, static_cast<std::int64_t>(i / 2 + 1)) << "action " << i;
  }
}

}  // namespace
}  // namespace app
