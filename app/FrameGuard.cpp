/*
 * Runs engine steps between observer calls and turns an exception into an error text the loop can
 * go on from, or into a FatalError. RunFrame sorts exceptions by type and Fail decides by up_ and
 * the recovery callbacks. A FatalError leaves Step at once, so AfterFrame is not called for that
 * frame.
 */
#include "app/FrameGuard.h"

#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/ResourceStore.h"

namespace app {

FrameGuard::FrameGuard(qf::Engine& engine, FrameRecovery recovery) : engine_(engine), recovery_(std::move(recovery)) {}

std::optional<std::string> FrameGuard::Step(float frameSeconds) {
  for (FrameObserver* observer : observers_) observer->BeforeFrame(frameSeconds);
  std::optional<std::string> error = RunFrame(frameSeconds);
  for (FrameObserver* observer : observers_) observer->AfterFrame();
  return error;
}

std::optional<std::string> FrameGuard::RunFrame(float frameSeconds) {
  try {
    engine_.Step(frameSeconds);
  } catch (const qf::ResourceError& e) {
    return Fail(e.what(), true);
  } catch (const std::exception& e) {
    return Fail(e.what(), false);
  } catch (...) {
    return Fail("an exception that is not a std::exception", false);
  }
  // Reached only after a frame that did not throw; once up_ is true, gameIsUp is not asked again.
  if (!up_) up_ = !recovery_.gameIsUp || recovery_.gameIsUp();
  return std::nullopt;
}

std::optional<std::string> FrameGuard::Fail(const std::string& what, bool packagingFault) {
  const std::string error = "frame " + std::to_string(engine_.time().frameCount) + ": " + what;
  if (packagingFault && !up_) throw FatalError(what);
  if (!recovery_.recover) throw FatalError(error);
  qf::log::Error("游戏出现错误（" + error + "），返回标题画面");
  ++failedFrames_;
  try {
    FinishBrokenFrame();
    recovery_.recover();
    // The second pass releases what recover() itself destroyed.
    FinishBrokenFrame();
  } catch (const std::exception& e) {
    throw FatalError(error + "; returning to the title failed too: " + e.what());
  }
  return error;
}

void FrameGuard::FinishBrokenFrame() {
  engine_.time().inFixedStep = false;
  engine_.scene().ProcessDestroys();
}

}  // namespace app
