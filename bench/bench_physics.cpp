// The 3D physics step of a dressed default level (seed 1, greybox theme)
// with 50 balls rolling through it: one fixed step of the world, callbacks
// included. The balls are kicked again every 25 steps so that they keep
// moving instead of falling asleep.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>

#include "apps/dungeon/LevelRun.h"
#include "content/GameTheme.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

std::shared_ptr<const LevelTheme> theme(const char* name) {
  ThemeLoadResult r = content::loadGameTheme(name);
  if (!r.ok()) {
    std::fprintf(stderr, "%s", r.faultText().c_str());
    std::abort();
  }
  return std::make_shared<const LevelTheme>(std::move(*r.theme));
}

void kick(std::vector<eng::Rigidbody*>& balls, eng::Random& rng) {
  for (eng::Rigidbody* b : balls) {
    const float a = rng.range(0.0f, 6.2831853f);
    b->setVelocity({std::cos(a) * 8, 0, std::sin(a) * 8});
  }
}

void BM_PhysicsStep50Bodies(benchmark::State& state) {
  dungeon::LevelRun run;
  run.setTheme(theme("greybox_3d"));
  if (!run.generate({}, 1, 1000).dressed) std::abort();
  eng::Engine& engine = run.engine();
  auto& world = engine.addSystem<eng::PhysicsWorld>();

  // 50 balls over the room floors, spread over the spawn points.
  std::vector<eng::SceneObject*> points = engine.findObjectsWithTag("EnemySpawnPoint");
  std::vector<eng::Rigidbody*> balls;
  for (int i = 0; i < 50; ++i) {
    const eng::Vec3 p = points[static_cast<std::size_t>(i) % points.size()]->transform().position();
    eng::SceneObject& o = engine.createObject("Ball");
    o.transform().setPosition(p + eng::Vec3{0.3f * static_cast<float>(i / static_cast<int>(points.size())), 0.6f, 0});
    o.addComponent<eng::SphereCollider>(eng::Vec3{}, 0.4f);
    balls.push_back(&o.addComponent<eng::Rigidbody>());
  }
  eng::Random rng(5);
  world.physicsStep(0.02f);  // takes the level and the balls in
  kick(balls, rng);
  for (int i = 0; i < 25; ++i) world.physicsStep(0.02f);

  int n = 0;
  for (auto _ : state) {
    if (++n % 25 == 0) kick(balls, rng);
    world.physicsStep(0.02f);
  }
  state.counters["colliders"] = static_cast<double>(world.colliderCount());
  state.counters["bodies"] = static_cast<double>(world.bodyCount());
}
BENCHMARK(BM_PhysicsStep50Bodies)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
