#pragma once
// Object templates: named factories that build an object tree. Instantiating
// one builds the tree inside a build scope (the scripts wake after the whole
// tree exists) and places it at the template's placement or at a given
// position and rotation.
#include <functional>
#include <unordered_map>
#include <string>
#include <vector>

#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace eng {

class SceneObject;
class Transform;

class TemplateLibrary {
 public:
  // Builds the template's content into `root` (already named after the template).
  using Builder = std::function<void(SceneObject& root)>;

  void add(const std::string& name, Builder build, Vec3 position = {}, Quat rotation = {});
  bool has(const std::string& name) const { return templates_.count(name) != 0; }
  std::vector<std::string> names() const;

  // nullptr (with a log line) for an unknown name.
  SceneObject* instantiate(const std::string& name, Transform* parent = nullptr) const;
  SceneObject* instantiate(const std::string& name, Vec3 position, Quat rotation,
                           Transform* parent = nullptr) const;

 private:
  struct Entry {
    Builder build;
    Vec3 position;
    Quat rotation;
  };
  SceneObject* build(const std::string& name, const Entry& e) const;
  std::unordered_map<std::string, Entry> templates_;
};

// The game's template library (the resource store of object templates).
TemplateLibrary& templates();

}  // namespace eng
