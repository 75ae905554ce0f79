// Per-frame cost of the engine core: 5,000 objects each with one every-frame component,
// plus 1,000 running routines waiting on scaled time.
#include <benchmark/benchmark.h>

#include "engine/core/Scene.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Wait.h"

namespace {

struct Spinner : engine::Component {
  float angle = 0;
  void Update() override { angle += 90.0f * time().deltaTime; }
};

struct Ticker : engine::Component {
  int ticks = 0;
  // Never returns by itself: each pass suspends for the given period, then counts one tick, so the
  // routine stays waiting for the whole benchmark.
  engine::Routine Tick(float every) {
    for (;;) {
      co_await engine::WaitSeconds(every);
      ++ticks;
    }
  }
};

void BM_CoreFrame(benchmark::State& state) {
  engine::Scene scene;
  const int objects = int(state.range(0));
  const int routines = int(state.range(1));
  for (int i = 0; i < objects; ++i) {
    engine::GameObject& o = scene.CreateObject("o");
    o.AddComponent<Spinner>();
    if (i < routines) {
      Ticker& t = o.AddComponent<Ticker>();
      // Periods run from 0.05 s to 0.099 s in 50 steps, about 3 to 6 frames at 1/60 s, so the
      // wake-ups spread over frames instead of all landing on one.
      t.StartRoutine(t.Tick(0.05f + 0.001f * float(i % 50)));
    }
  }
  // One step outside the timed loop keeps first-frame work out of the figure.
  scene.Step(1.0f / 60);
  for (auto _ : state) scene.Step(1.0f / 60);
  state.counters["objects"] = objects;
  state.counters["routines"] = routines;
}
BENCHMARK(BM_CoreFrame)->Args({5000, 1000})->Unit(benchmark::kMicrosecond);

void BM_CloneAndDestroy(benchmark::State& state) {
  engine::Scene store(engine::Scene::Kind::TemplateStore);
  engine::Scene scene;
  engine::GameObject& proto = store.CreateObject("unit");
  proto.AddComponent<Spinner>();
  // The child makes the prototype a two-object hierarchy with a Spinner on each.
  store.CreateObject("body", &proto).AddComponent<Spinner>();
  for (auto _ : state) {
    // The step below is timed too, so work it does for these 100 destroyed copies counts.
    for (int i = 0; i < 100; ++i) scene.Destroy(scene.Instantiate(proto, {float(i), 0}));
    scene.Step(1.0f / 60);
  }
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_CloneAndDestroy)->Unit(benchmark::kMicrosecond);

}  // namespace


