#pragma once
// An optional log of what the drawing pass spawns, for tools such as the
// `dungeon` program. While a SpawnRecorder::Install lives, every object that
// SpawnGameObject places is recorded with the root node of the SpawnTile
// call that led to it (a TileTag value, or the position of a custom tag
// root) and the cell it was spawned for. With no recorder installed nothing
// is recorded and spawning pays one pointer test.
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "generation/Coord.h"

namespace eng {
class SceneObject;
}

namespace dressing {

struct SpawnRecord {
  eng::Ref<eng::SceneObject> object;  // reads as null once the object is destroyed
  std::int32_t rootNode = -1;         // -1: spawned outside a SpawnTile call
  Coord cell;
};

class SpawnRecorder {
 public:
  // Installs a recorder for the current thread while it lives; the one
  // installed before comes back when it ends.
  class Install {
   public:
    explicit Install(SpawnRecorder& recorder);
    ~Install();
    Install(const Install&) = delete;
    Install& operator=(const Install&) = delete;

   private:
    SpawnRecorder* previous_;
  };

  // The installed recorder, or nullptr.
  static SpawnRecorder* active();

  void add(eng::SceneObject& object, std::int32_t rootNode, Coord cell);
  const std::vector<SpawnRecord>& records() const { return records_; }
  void clear() { records_.clear(); }

  // On, the drawing pass spawns root-only copies of the templates
  // (TemplateLibrary::instantiateRootOnly) while this recorder is installed:
  // for a level that is only listed from these records, never shown,
  // collided with or walked, where the copies' meshes, colliders and child
  // objects would be most of the memory and none of the answer. The records
  // (name, placement, static flag, stamp) come out the same. Off by default.
  void setRootOnlyCopies(bool on) { rootOnlyCopies_ = on; }
  bool rootOnlyCopies() const { return rootOnlyCopies_; }

 private:
  std::vector<SpawnRecord> records_;
  bool rootOnlyCopies_ = false;
};

}  // namespace dressing
