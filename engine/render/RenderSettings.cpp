/*
 * Keeps settings components registered while they live and reads the environment that applies to
 * an engine.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace eng {
namespace {
Registry<RenderSettings>& all() { return Registry<RenderSettings>::instance(); }
}

RenderSettings::~RenderSettings() { all().remove(slot_); }

void RenderSettings::onAttach() { all().add(this, slot_); }

Environment RenderSettings::current(const Engine& engine) {
  const RenderSettings* found = nullptr;
  all().forEach([&](RenderSettings& s) {
    if (!found && &s.sceneObject().engine() == &engine && s.alive() && s.sceneObject().activeInHierarchy())
      found = &s;
  });
  // Without active settings the caller gets a default Environment; either way the result is a
  // copy.
  return found ? found->environment : Environment{};
}

}  // namespace eng
