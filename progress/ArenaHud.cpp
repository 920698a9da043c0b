/*
 * Polls its references every frame and rewrites the labels from them, so the display needs no
 * events from the rules. Wave rules take precedence over the enemy list when both are set, and a
 * missing label is skipped. The one value kept between frames is the last coin count, which
 * decides the chime. The second behaviour stands apart and applies damage to the enemies on each
 * update.
 */
#include "progress/ArenaHud.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "play/Health.h"
#include "play/PlayerVitals.h"
#include "progress/Coins.h"
#include "progress/GM.h"
#include "progress/LevelRating.h"
#include "progress/WinLevel.h"

namespace {

void show(const eng::Ref<eng::Text>& label, const std::string& text) {
  if (eng::Text* t = label.get()) t->setText(text);
}

}  // namespace

void ArenaHud::showLevel(int level) {
  const std::string name = "Level " + std::to_string(level);
  show(levelLabel, name);
  show(completeTitle, name + " complete");
}

void ArenaHud::update() {
  if (const GM* gm = rules.get()) {
    showLevel(gm->thisLevel);
    // The main wave releases one enemy per step of the counter from -2 up to
    // the target - 3; the final wave follows.
    const int target = gm->kill_to_finish;
    // The inner maximum matters because std::clamp needs an upper bound no lower than the lower
    // one. With a target of 10, a counter of -2 shows wave 0, 0 shows 2 and 7 shows 9; at 8 the
    // final-wave text takes over, unless the level is finished.
    const int released = std::clamp(gm->Enimey_kill + 2, 0, std::max(target, 0));
    show(waveLabel, gm->finished()                   ? "Arena cleared"
                    : gm->Enimey_kill <= target - 3 ? "Wave " + std::to_string(released) + " / " + std::to_string(target)
                                                     : "Final wave");
  } else if (const WinLevel* w = win.get()) {
    showLevel(w->next_level);
    const std::size_t left = w->Enemy_Num.size();
    show(waveLabel, left ? "Enemies left " + std::to_string(left) : "Arena cleared");
  }
  if (const PlayerVitals* v = vitals.get()) {
    show(healthLabel, "Health " + std::to_string(v->hitPoints) + " / " + std::to_string(v->maxHitPoints));
    // Set on every update, so the label returns to near-white by itself a quarter of a second
    // after a hit.
    if (eng::Text* t = healthLabel.get()) t->color = v->sinceHurt() < 0.25f ? eng::Color{1, 0.3f, 0.25f, 1} : eng::Color{0.93f, 0.93f, 0.95f, 1};
  }
  const TakeCoin* t = taker.get();
  const LevelRating* r = rating.get();
  // The rating's count is preferred, then the taker's own; with neither set the count is 0.
  const int coins = r ? r->coinsCounted() : t ? t->coins : 0;
  if (coins > coinsShown_)
    if (eng::AudioSource* c = chime.get()) c->playOneShot(c->clip());
  // Updated even when the count has not risen, so a rise is heard once, and several coins in one
  // frame give a single chime.
  coinsShown_ = coins;
  show(coinLabel, "Coins " + std::to_string(coins) + " / " + std::to_string(coinsInLevel));
}

void EnemiesFallOnFinish::update() {
  // Takes away exactly the health that is left, through the usual damage call. Enemies at zero or
  // below are passed over, so those already down are not hit again every frame.
  for (eng::SceneObject* o : eng::engine().findObjectsWithTag("Enemy1"))
    if (Health* h = o->getComponent<Health>(); h && h->currentHealth > 0) h->TakeDamage(h->currentHealth);
}
