// The animation phase for a crowd of greybox soldiers: state machines, blend
// trees and layers sampled onto every bone, root motion, then the IK pass
// (both hands on the gun with elbow hints, and the look-at). Headless: the
// animation system's pass alone is timed, once a frame as the engine runs it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "content/HumanoidCast.h"
#include "play/GunGrip.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"

namespace {

struct Crowd {
  std::unique_ptr<eng::Engine> engine;
  eng::AnimationSystem* system = nullptr;
  std::vector<eng::Animator*> animators;
};

// `count` soldiers of all eight kinds on a grid, walking, running, turning
// and strafing at different parameter values, moved by their root motion.
Crowd makeCrowd(int count, bool ik) {
  Crowd c;
  c.engine = std::make_unique<eng::Engine>();
  const auto& soldiers = content::soldierDescriptions();
  for (int i = 0; i < count; ++i) {
    auto& root = c.engine->createObject("Soldier " + std::to_string(i));
    root.transform().setPosition({static_cast<float>(i % 10) * 2.0f, 0, static_cast<float>(i / 10) * 2.0f});
    auto& a = content::buildHumanoid(root, soldiers[static_cast<std::size_t>(i) % soldiers.size()],
                                     content::HumanoidKind::Soldier);
    a.applyRootMotion = true;
    a.setFloat("Forward", 0.25f * static_cast<float>(i % 5));
    a.setFloat("Turn", 0.3f * std::sin(static_cast<float>(i)));
    if (i % 4 == 3) {
      a.setBool("Shooting", true);
      a.setFloat("hSpeed", 0.5f);
      a.setFloat("vSpeed", 0.5f);
    }
    if (auto* grip = root.getComponent<GunGrip>()) {
      grip->ikEnabled = ik;
      grip->aimPitch = static_cast<float>(i % 7) * 4 - 12;
    }
    c.animators.push_back(&a);
  }
  c.engine->runFrames(10);  // bind, wake, settle the blends
  c.system = c.engine->system<eng::AnimationSystem>();
  return c;
}

void animationPass(benchmark::State& state, bool ik) {
  const int count = static_cast<int>(state.range(0));
  Crowd c = makeCrowd(count, ik);
  for (auto _ : state) c.system->animate();
  state.counters["humanoids"] = count;
}

void BM_AnimationAndIK(benchmark::State& s) { animationPass(s, true); }
void BM_AnimationOnly(benchmark::State& s) { animationPass(s, false); }

BENCHMARK(BM_AnimationAndIK)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnimationOnly)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
