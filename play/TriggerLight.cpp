/*
 * Keeps a list of references to the colliders inside the volume: enter and exit edit it, and
 * update() prunes it and then repaints the lamp's material from it.
 */
#include "play/TriggerLight.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"

bool TriggerLight::lit() const {
  // Tests each reference, so a collider destroyed since the last pruning does not count.
  return std::any_of(inside_.begin(), inside_.end(), [](const eng::Ref<eng::Collider>& c) { return c.get(); });
}

void TriggerLight::onTriggerEnter(eng::Collider& other) { inside_.emplace_back(&other); }

void TriggerLight::onTriggerExit(eng::Collider& other) {
  auto it = std::find(inside_.begin(), inside_.end(), &other);
  if (it != inside_.end()) inside_.erase(it);
}

void TriggerLight::update() {
  // A collider destroyed inside leaves without an exit.
  std::erase_if(inside_, [](const eng::Ref<eng::Collider>& c) { return !c.get(); });
  eng::MeshRenderer* r = lamp.get();
  if (!r || !r->material()) return;
  // Relies on the pruning above: a dead entry left in the list would keep the lamp lit.
  const bool on = !inside_.empty();
  r->material()->setColor(on ? litColor : idleColor);
  r->material()->setEmission(on ? eng::Color{litColor.r * 0.8f, litColor.g * 0.8f, litColor.b * 0.8f, 1}
                                : eng::Color{0, 0, 0, 1});
}
