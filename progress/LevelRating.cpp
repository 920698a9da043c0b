#include "progress/LevelRating.h"

#include <algorithm>
#include <string>

#include "play/PlayerVitals.h"
#include "progress/Coins.h"

float LevelRating::rate(int hitPoints, int maxHitPoints, int coins, int coinsInLevel) {
  auto share = [](int part, int whole) {
    return whole > 0 ? std::clamp(static_cast<float>(part) / static_cast<float>(whole), 0.0f, 1.0f) : 1.0f;
  };
  const float health = maxHitPoints > 0 ? share(hitPoints, maxHitPoints) : 0.0f;
  return kBest / 2 * health + kBest / 2 * share(coins, coinsInLevel);
}

void LevelRating::update() {
  if (eng::SceneObject* p = panel.get(); p && p->activeInHierarchy()) return;
  eng::Slider* s = slider.get();
  const PlayerVitals* v = vitals.get();
  if (!s || !v) return;
  const TakeCoin* t = taker.get();
  const int coins = t ? t->coins : 0;
  s->setValue(rate(v->hitPoints, v->maxHitPoints, coins, coinsInLevel));
  if (eng::Text* text = summary.get())
    text->setText("Hit points " + std::to_string(v->hitPoints) + " / " + std::to_string(v->maxHitPoints) +
                  "     Coins " + std::to_string(coins) + " / " + std::to_string(coinsInLevel));
}
