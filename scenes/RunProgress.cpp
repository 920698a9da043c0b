/*
 * Runs the game as a cycle: LevelGenerated sets out an exit trigger and opens play, then the exit
 * or the player's fall changes the depth and asks the scene controller for the next level.
 * playing_ gates the cycle, so just one of these endings counts per level.
 */
#include "scenes/RunProgress.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/settings/Settings.h"
#include "generation/LevelManager.h"
#include "play/PlayerVitals.h"
#include "scenes/MinimalScene_3D.h"

namespace {
void storeBest(int best) {
  if (eng::settingsOpen()) eng::settings().setInt(RunProgress::kBestDepthKey, best);
}
}  // namespace

void RunProgress::start() {
  // A negative stored value counts as 0; with the settings closed, best_ keeps its initial 0.
  if (eng::settingsOpen()) best_ = std::max(0, eng::settings().getInt(kBestDepthKey, 0));
  if (PlayerVitals* p = player.get()) {
    // The listener holds a reference instead of a bare this, so it can check that the component
    // still exists when the event fires.
    eng::Ref<RunProgress> self(this);
    p->onDown.addListener([self] {
      if (self) self->PlayerDown();
    });
  }
}

void RunProgress::LevelGenerated() {
  LevelManager* lm = levelManager.get();
  if (!lm) return;
  playing_ = true;
  // A depth counts once its level is dressed, not when its exit is reached: a first run stores 1
  // straight away.
  if (depth_ > best_) {
    best_ = depth_;
    storeBest(best_);
  }
  // The trigger stands on the exit cell, a child of the level so that the
  // next generation clears it with the rest.
  const Grid<TileType>& grid = lm->levelGrid;
  for (int x = 0; x < grid.xSize(); ++x)
    for (int y = 0; y < grid.ySize(); ++y) {
      if (grid(x, y) != TileType::Exit) continue;
      eng::SceneObject& exit = eng::createObject("Level Exit");
      exit.transform().setPosition({lm->tileSizeX * static_cast<float>(x), 0, lm->tileSizeY * static_cast<float>(y)});
      exit.transform().setParent(&lm->transform(), true);
      // Half a tile wide and deep; a height of 3 centred at 1.5 makes it stand on the floor.
      exit.addComponent<eng::BoxCollider>(eng::Vec3{0, 1.5f, 0},
                                          eng::Vec3{lm->tileSizeX * 0.5f, 3, lm->tileSizeY * 0.5f}, true);
      exit.addComponent<LevelExit>().progress = this;
      exit_ = &exit;
      return;
    }
}

void RunProgress::ReachExit() {
  if (!playing_) return;
  ++exits_;
  ++depth_;
  nextLevel();
}

void RunProgress::PlayerDown() {
  if (!playing_) return;
  ++restarts_;
  depth_ = 1;
  if (PlayerVitals* p = player.get()) p->Refill();
  nextLevel();
}

void RunProgress::nextLevel() {
  // Cleared before the new level is requested, so a fall or exit during generation is ignored
  // until LevelGenerated sets it again.
  playing_ = false;
  if (MinimalScene_3D* r = run.get()) r->GenerateNewLevel();
}

void LevelExit::onTriggerEnter(eng::Collider& other) {
  if (reached_ || !progress) return;
  const eng::Rigidbody* body = other.attachedRigidbody();
  // The tag may sit on the collider's own object or on the body it belongs to.
  const bool player = other.sceneObject().compareTag("Player") || (body && body->sceneObject().compareTag("Player"));
  if (!player) return;
  reached_ = true;
  progress->ReachExit();
}
