/*
 * Each script passes itself to one file-local helper, which reaches the scene loader through the
 * script's own scene object and asks for a scene by name.
 */
#include "frontend/SceneShortcuts.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {
void load(const eng::Behaviour& b, const char* scene) { b.sceneObject().engine().scenes().loadScene(scene); }
}  // namespace

void loadScene::update() { load(*this, "MainMenu"); }

void SceanMovment::start() {
  load(*this, "one");
  eng::logLine("click");
}

void SceanMovment::scean1() { load(*this, "one"); }
void SceanMovment::scean2() { load(*this, "two"); }
void ceanmove::scean1() { load(*this, "one"); }
void ceanmove::scean2() { load(*this, "two"); }
