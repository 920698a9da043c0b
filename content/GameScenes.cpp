#include "content/GameScenes.h"

#include "engine/core/Engine.h"

namespace content {

void registerGameScenes(eng::Engine& engine, const GameOptions& /*options*/) {
  // An empty scene, so that the engine always has somewhere to start.
  engine.scenes().addScene("Empty", [](eng::Engine&) {});
}

const char* defaultSceneName() { return "Empty"; }

}  // namespace content
