// Cost of the event bus: one broadcast to 1, 10 and 100 listeners (reported per delivery), and the
// add/remove churn of a listener joining and leaving a busy event.

#include <vector>

#include <benchmark/benchmark.h>

#include "game/core/EventCenter.h"

namespace {

struct Receiver {
  int total = 0;
  void OnValue(int v) { total += v; }
};

void BM_BroadcastInt(benchmark::State& state) {
  const auto listeners = static_cast<int>(state.range(0));
  std::vector<Receiver> receivers(static_cast<std::size_t>(listeners));
  std::vector<game::CallBack<int>> callbacks;
  for (Receiver& r : receivers) {
    callbacks.emplace_back(&r, &Receiver::OnValue);
    game::EventCenter::AddListener(game::EventName::recoverHP, callbacks.back());
  }
  for (auto _ : state) {
    game::EventCenter::Broadcast(game::EventName::recoverHP, 1);
    benchmark::ClobberMemory();
  }
  for (const auto& cb : callbacks) game::EventCenter::RemoveListener(game::EventName::recoverHP, cb);
  benchmark::DoNotOptimize(receivers.front().total);
  // items = deliveries, so the report's time per item is the cost of one delivery.
  state.SetItemsProcessed(state.iterations() * listeners);
}
BENCHMARK(BM_BroadcastInt)->Arg(1)->Arg(10)->Arg(100);

// One listener joins and leaves an event that already has `range(0)` listeners.
void BM_AddRemoveChurn(benchmark::State& state) {
  const auto resident = static_cast<std::size_t>(state.range(0));
  std::vector<Receiver> receivers(resident + 1);
  std::vector<game::CallBack<int>> callbacks;
  for (std::size_t i = 0; i < resident; ++i) {
    callbacks.emplace_back(&receivers[i], &Receiver::OnValue);
    game::EventCenter::AddListener(game::EventName::recoverHP, callbacks.back());
  }
  const game::CallBack<int> visitor(&receivers.back(), &Receiver::OnValue);
  for (auto _ : state) {
    game::EventCenter::AddListener(game::EventName::recoverHP, visitor);
    game::EventCenter::RemoveListener(game::EventName::recoverHP, visitor);
  }
  for (const auto& cb : callbacks) game::EventCenter::RemoveListener(game::EventName::recoverHP, cb);
}
BENCHMARK(BM_AddRemoveChurn)->Arg(0)->Arg(10)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
