// The drawing pass of a default level (seed 1, 20 rooms) with the default
// 3D theme, beside the cost of creating and parenting as many bare scene
// objects as that pass creates (template copies and their child objects), in
// the same run. The closing line gives the ratio; the goal is at most 2.
// A third figure, the same template copies made one after another without
// the dressing rules, shows what the copies alone cost; a fourth what it
// costs to destroy them again as a level is cleared.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "apps/dungeon/LevelRun.h"
#include "content/GameTheme.h"
#include "dressing/LevelTheme.h"
#include "engine/core/Templates.h"
#include "engine/render/MeshRenderer.h"

namespace {

constexpr std::int32_t kSeed = 1;

std::shared_ptr<const LevelTheme> defaultTheme() {
  static std::shared_ptr<const LevelTheme> theme = [] {
    ThemeLoadResult r = content::loadGameTheme("greybox_3d");
    if (!r.ok()) {
      std::fprintf(stderr, "%s", r.faultText().c_str());
      return std::shared_ptr<const LevelTheme>();
    }
    return std::make_shared<const LevelTheme>(std::move(*r.theme));
  }();
  return theme;
}

// Lays the level out undressed (the drawing pass finds no theme), so that
// the pass itself can be started and timed on its own.
void layOut(dungeon::LevelRun& run) {
  run.manager().levelTheme = nullptr;
  if (!run.generate({}, kSeed, 1000).ok) std::abort();
  run.engine().runFrames(1);  // the previous level's objects go at the end of a frame
  // A rendering frame closes the holes that destroyed renderers leave in the
  // renderer list; headless, nothing renders, so close them here.
  eng::MeshRenderer::registry().forEach([](eng::MeshRenderer&) {});
}

struct PassSize {
  std::size_t objects = 0;  // scene objects the pass creates
  std::size_t spawned = 0;  // template copies among them
  std::vector<std::string> templates;  // the template of every copy, in spawn order
};

PassSize measurePass() {
  dungeon::LevelRun run;
  layOut(run);
  run.manager().levelTheme = defaultTheme();
  const std::size_t before = run.engine().objectCount();
  dressing::SpawnRecorder recorder;
  {
    dressing::SpawnRecorder::Install install(recorder);
    run.manager().startTask(run.manager().DrawLevel());
  }
  PassSize size{run.engine().objectCount() - before, recorder.records().size(), {}};
  for (const dressing::SpawnRecord& r : recorder.records())
    if (r.object) size.templates.push_back(r.object->name());  // a copy is named after its template
  return size;
}

const PassSize& passSize() {
  static const PassSize size = measurePass();
  return size;
}

void BM_DrawingPass(benchmark::State& state) {
  if (!defaultTheme()) {
    state.SkipWithError("the default theme does not load");
    return;
  }
  dungeon::LevelRun run;
  for (auto _ : state) {
    state.PauseTiming();
    layOut(run);
    run.manager().levelTheme = defaultTheme();
    state.ResumeTiming();
    // The task's first step is the whole pass: three sweeps, every spawn.
    run.manager().startTask(run.manager().DrawLevel());
    state.PauseTiming();
    run.engine().runFrames(1);  // the completion event
    state.ResumeTiming();
  }
  state.counters["objects"] = static_cast<double>(passSize().objects);
  state.counters["spawned"] = static_cast<double>(passSize().spawned);
  state.counters["per_object"] = benchmark::Counter(static_cast<double>(passSize().objects) * state.iterations(),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_BareObjects(benchmark::State& state) {
  dungeon::LevelRun run;  // the same kind of engine the pass runs in
  layOut(run);
  eng::Engine& engine = run.engine();
  const std::size_t n = passSize().objects;
  for (auto _ : state) {
    state.PauseTiming();
    eng::SceneObject& parent = engine.createObject("Bare Parent");
    state.ResumeTiming();
    for (std::size_t i = 0; i < n; ++i) {
      eng::SceneObject& o = engine.createObject("Bare");
      o.transform().setParent(&parent.transform(), true);
    }
    state.PauseTiming();
    engine.destroy(&parent);
    engine.runFrames(1);
    state.ResumeTiming();
  }
  state.counters["objects"] = static_cast<double>(n);
  state.counters["per_object"] = benchmark::Counter(static_cast<double>(n) * state.iterations(),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The templates of the pass's copies, in spawn order.
std::vector<const eng::TemplateLibrary::Template*> passTemplates() {
  std::vector<const eng::TemplateLibrary::Template*> copies;
  for (const std::string& name : passSize().templates) copies.push_back(eng::templates().find(name));
  return copies;
}

// Copies every template under `parent`, keeping each copy's local placement,
// the way the drawing pass does: a template that copies by cloning is linked
// under the (untransformed) parent as it is made; any other copy is made
// first and put under it afterwards. Not inlined, so that a profile shows the
// copies apart from the set-up.
[[gnu::noinline]] void copyUnder(const std::vector<const eng::TemplateLibrary::Template*>& copies, eng::SceneObject& parent) {
  for (const eng::TemplateLibrary::Template* t : copies) {
    if (eng::TemplateLibrary::copiesByCloning(*t))
      eng::templates().instantiate(*t, &parent.transform());
    else
      eng::templates().instantiate(*t)->transform().setParent(&parent.transform(), false);
  }
}

void BM_TemplateCopies(benchmark::State& state) {
  dungeon::LevelRun run;
  layOut(run);
  eng::Engine& engine = run.engine();
  const std::vector<const eng::TemplateLibrary::Template*> copies = passTemplates();
  for (auto _ : state) {
    state.PauseTiming();
    eng::SceneObject& parent = engine.createObject("Copies Parent");
    state.ResumeTiming();
    copyUnder(copies, parent);
    state.PauseTiming();
    engine.destroy(&parent);
    engine.runFrames(1);
    eng::MeshRenderer::registry().forEach([](eng::MeshRenderer&) {});
    state.ResumeTiming();
  }
  state.counters["copies"] = static_cast<double>(copies.size());
}

// Destroys each child of `parent` in turn, from the last, as a level is
// cleared, and runs the frame at whose end they are freed. Not inlined, like
// copyUnder.
[[gnu::noinline]] void clearChildren(eng::Engine& engine, eng::SceneObject& parent) {
  const auto& children = parent.transform().children();
  for (std::size_t i = children.size(); i-- > 0;) engine.destroy(&children[i]->sceneObject());
  engine.runFrames(1);
}

// The same copies destroyed as a level is cleared: each child of the level
// object destroyed in turn, from the last, and freed at the end of the frame.
void BM_ClearCopies(benchmark::State& state) {
  dungeon::LevelRun run;
  layOut(run);
  eng::Engine& engine = run.engine();
  const std::vector<const eng::TemplateLibrary::Template*> copies = passTemplates();
  eng::SceneObject& parent = engine.createObject("Copies Parent");
  for (auto _ : state) {
    state.PauseTiming();
    copyUnder(copies, parent);
    state.ResumeTiming();
    clearChildren(engine, parent);
    state.PauseTiming();
    eng::MeshRenderer::registry().forEach([](eng::MeshRenderer&) {});
    state.ResumeTiming();
  }
  state.counters["copies"] = static_cast<double>(copies.size());
}

// Prints the usual table, then the pass's cost in bare objects (from the
// medians when the benchmarks are repeated).
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      const std::string& name = r.run_name.function_name;
      if (r.run_type == Run::RT_Iteration && r.iterations > 0 && !medians_.count(name))
        perIteration_[name] = r.GetAdjustedRealTime();
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
        perIteration_[name] = r.GetAdjustedRealTime();
        medians_.insert(name);
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    auto pass = perIteration_.find("BM_DrawingPass"), bare = perIteration_.find("BM_BareObjects");
    if (pass == perIteration_.end() || bare == perIteration_.end() || bare->second <= 0) return;
    std::printf("drawing pass: %zu objects (%zu template copies); %.3f times the bare objects (goal: at most 2)\n",
                passSize().objects, passSize().spawned, pass->second / bare->second);
    if (auto copies = perIteration_.find("BM_TemplateCopies"); copies != perIteration_.end())
      std::printf("the template copies alone: %.3f times the bare objects\n", copies->second / bare->second);
  }

 private:
  std::map<std::string, double> perIteration_;
  std::set<std::string> medians_;
};

}  // namespace

BENCHMARK(BM_DrawingPass)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareObjects)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TemplateCopies)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClearCopies)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
