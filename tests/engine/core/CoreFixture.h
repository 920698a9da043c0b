#pragma once
// Shared pieces of the engine-core tests: a journal of "who:what" lines, a
// behaviour that writes every callback it receives into it, a system that
// writes its frame hooks into it, and a fixture owning an engine.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace coretest {

struct Journal {
  std::vector<std::string> lines;
  void add(std::string s) { lines.push_back(std::move(s)); }
  void clear() { lines.clear(); }
  int count(const std::string& s) const {
    int n = 0;
    for (auto& l : lines) n += l == s;
    return n;
  }
  bool has(const std::string& s) const { return count(s) > 0; }
};

class Recorder : public eng::Behaviour {
 public:
  Recorder(Journal& j, std::string who) : journal_(&j), who_(std::move(who)) {}

  // Optional extra work, run after the callback has been noted.
  std::function<void(Recorder&)> onAwake, onStart, onUpdate, onDestroyed;

  void awake() override { note("awake"); if (onAwake) onAwake(*this); }
  void onEnable() override { note("onEnable"); }
  void start() override { note("start"); if (onStart) onStart(*this); }
  void fixedUpdate() override { note("fixedUpdate"); }
  void update() override { note("update"); if (onUpdate) onUpdate(*this); }
  void lateUpdate() override { note("lateUpdate"); }
  void onGUI() override { note("onGUI"); }
  void onDisable() override { note("onDisable"); }
  void onDestroy() override { note("onDestroy"); if (onDestroyed) onDestroyed(*this); }

  void note(const std::string& what) { journal_->add(who_ + ":" + what); }
  Journal& journal() { return *journal_; }

 private:
  Journal* journal_;
  std::string who_;
};

class RecordingSystem : public eng::EngineSystem {
 public:
  explicit RecordingSystem(Journal& j) : journal_(&j) {}
  void input() override { journal_->add("sys:input"); }
  void physicsStep(float) override { journal_->add("sys:physics"); }
  void animate() override { journal_->add("sys:animate"); }
  void render() override { journal_->add("sys:render"); }
  void beginGui() override { journal_->add("sys:beginGui"); }
  void endGui() override { journal_->add("sys:endGui"); }
  void endOfFrame() override { journal_->add("sys:endOfFrame"); }

 private:
  Journal* journal_;
};

// Frames of a quarter second: time sums are exact in binary, so "after one
// second" is exactly four frames. One fixed step per frame.
class CoreTest : public ::testing::Test {
 protected:
  CoreTest() : engine(eng::Engine::Config{0.25f}) { engine.time().fixedDelta = 0.25f; }

  Recorder& addRecorder(const std::string& name, eng::Transform* parent = nullptr) {
    eng::SceneObject& o = engine.createObject(name, parent);
    return o.addComponent<Recorder>(journal, name);
  }

  eng::LogCapture log;  // declared first: also captures lines of the teardown
  Journal journal;
  eng::Engine engine;
};

}  // namespace coretest
