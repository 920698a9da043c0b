/*
 * Rewrites the label each frame from the stored balance, or does nothing without a label.
 */
#include "progress/CoinBalance.h"

#include "engine/settings/Settings.h"

void CoinBalance::update() {
  if (eng::Text* t = label.get()) t->setText(prefix + std::to_string(eng::settings().getInt("coins", 0)));
}
