#include "frontend/ChoiseCharcter.h"

#include "engine/settings/Settings.h"

void ChoiseCharcter::update() {
  charcterSelectedName = eng::settings().getString("CurrentSelectedCharacter");
  for (std::size_t k = 0; k < kNames.size(); ++k) {
    if (charcterSelectedName != kNames[k]) continue;
    // A list shorter than the designer's sixteen switches on what it has.
    for (std::size_t i : {2 * k, 2 * k + 1})
      if (i < Characters.size())
        if (eng::SceneObject* o = Characters[i].get()) o->setActive(true);
    return;
  }
}
