#pragma once
// Shows the stored coin balance ("coins", 0 when absent) on a label, kept up
// to date every frame so a reward shows as soon as it is granted.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

class CoinBalance : public eng::Behaviour {
 public:
  eng::Ref<eng::Text> label;
  std::string prefix = "Coins: ";

  void update() override;
};
