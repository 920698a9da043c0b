/*
 * Keeps one pointer per thread to the active recorder; each install saves the pointer it replaces
 * and restores it, so nested installs must end in reverse order.
 */
#include "dressing/SpawnRecorder.h"

#include "engine/core/SceneObject.h"

namespace dressing {
namespace {
thread_local SpawnRecorder* gActive = nullptr;
}

SpawnRecorder::Install::Install(SpawnRecorder& recorder) : previous_(gActive) { gActive = &recorder; }
SpawnRecorder::Install::~Install() { gActive = previous_; }
SpawnRecorder* SpawnRecorder::active() { return gActive; }

void SpawnRecorder::add(eng::SceneObject& object, std::int32_t rootNode, Coord cell) {
  records_.push_back({eng::Ref<eng::SceneObject>(object), rootNode, cell});
}

}  // namespace dressing
