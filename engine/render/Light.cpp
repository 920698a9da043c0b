/*
 * Holds lights in the registry from attach to destruction and picks the one that lights an engine.
 */
#include "engine/render/Light.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace eng {
namespace {
Registry<Light>& lights() { return Registry<Light>::instance(); }
}

Light::~Light() { lights().remove(slot_); }

void Light::onAttach() { lights().add(this, slot_); }

bool Light::isActive() const { return enabled_ && alive() && sceneObject().activeInHierarchy(); }

Vec3 Light::direction() const { return transform().forward().normalized(); }

Light* Light::first(const Engine& engine) {
  Light* found = nullptr;
  lights().forEach([&](Light& l) {
    // The registry spans all engines, and forEach cannot stop early, so !found keeps the earliest
    // attached match.
    if (!found && &l.sceneObject().engine() == &engine && l.isActive()) found = &l;
  });
  return found;
}

}  // namespace eng
