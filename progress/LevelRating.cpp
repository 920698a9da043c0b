/*
 * Turns the player's vitals and coin count into a slider value and a summary text, up to and
 * including the frame that first sees the panel active.
 */
#include "progress/LevelRating.h"

#include <algorithm>
#include <string>

#include "play/PlayerVitals.h"
#include "progress/Coins.h"

float LevelRating::rate(int hitPoints, int maxHitPoints, int coins, int coinsInLevel) {
  auto share = [](int part, int whole) {
    return whole > 0 ? std::clamp(static_cast<float>(part) / static_cast<float>(whole), 0.0f, 1.0f) : 1.0f;
  };
  // A maximum of 0 earns nothing here, where share alone would give the half in full.
  const float health = maxHitPoints > 0 ? share(hitPoints, maxHitPoints) : 0.0f;
  // 50 of 100 hit points and 3 of 4 coins give 5 * 0.5 + 5 * 0.75 = 6.25.
  return kBest / 2 * health + kBest / 2 * share(coins, coinsInLevel);
}

void LevelRating::update() {
  if (held_) return;
  // The panel is shown by the rules' update, earlier in the same frame.
  if (eng::SceneObject* p = panel.get(); p && p->activeInHierarchy()) held_ = true;
  const TakeCoin* t = taker.get();
  // Stored before the early return, so coinsCounted stays current even without a slider or vitals.
  coins_ = t ? t->coins : 0;
  eng::Slider* s = slider.get();
  const PlayerVitals* v = vitals.get();
  if (!s || !v) return;
  s->setValue(rate(v->hitPoints, v->maxHitPoints, coins_, coinsInLevel));
  if (eng::Text* text = summary.get())
    text->setText("Hit points " + std::to_string(v->hitPoints) + " / " + std::to_string(v->maxHitPoints) +
                  "     Coins " + std::to_string(coins_) + " / " + std::to_string(coinsInLevel));
}
