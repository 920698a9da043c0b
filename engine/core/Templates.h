#pragma once
// Object templates: named factories that build an object tree. Instantiating
// one builds the tree inside a build scope (the scripts wake after the whole
// tree exists) and places it at the template's placement or at a given
// position and rotation.
//
// A template is prepared once: its builder runs for the first copy, and when
// every component of that tree can be cloned (Component::clone), later copies
// are made by cloning the tree as the builder left it, object by object and
// component by component in the order the builder created them, without
// running the builder again. A tree with a component that cannot be cloned
// (every behaviour) runs its builder for every copy. A builder should
// therefore make the same tree every time it runs.
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace eng {

class Component;
class Engine;
class SceneObject;
class Transform;

class TemplateLibrary {
 public:
  // Builds the template's content into `root` (already named after the template).
  using Builder = std::function<void(SceneObject& root)>;
  // A template of the library; stays valid as long as the library lives,
  // also when the name is added again (the template then changes).
  class Template;

  TemplateLibrary();
  ~TemplateLibrary();
  TemplateLibrary(const TemplateLibrary&) = delete;
  TemplateLibrary& operator=(const TemplateLibrary&) = delete;

  void add(const std::string& name, Builder build, Vec3 position = {}, Quat rotation = {});
  bool has(const std::string& name) const { return templates_.count(name) != 0; }
  std::vector<std::string> names() const;
  // The template of a name, or nullptr; looking it up once spares the name
  // look-up of every copy.
  const Template* find(const std::string& name) const;

  // nullptr (with a log line) for an unknown name.
  SceneObject* instantiate(const std::string& name, Transform* parent = nullptr) const;
  SceneObject* instantiate(const std::string& name, Vec3 position, Quat rotation,
                           Transform* parent = nullptr) const;
  // At the template's placement, relative to the parent, like the first form.
  SceneObject* instantiate(const Template& t, Transform* parent = nullptr) const;
  // Like instantiate(t), but once the template copies by cloning, the copy
  // is its root object alone: name, tag, layer, static and active flags and
  // placement, without its components and child objects. It is a stand-in
  // for a tool that only lists where copies went and never shows, collides
  // or walks them (the level listings of the `dungeon` program), and costs a
  // fraction of a whole copy; what its components would do to it in later
  // frames (a dynamic body falling, say) does not happen. A template whose
  // tree runs scripts, or one not copied yet, is copied whole. Under a
  // parent like instantiate(t, parent).
  SceneObject* instantiateRootOnly(const Template& t, Transform* parent = nullptr) const;

  // False while the template has not been copied yet, or when its tree holds
  // a component that cannot be cloned (its builder then runs for every copy).
  static bool copiesByCloning(const Template& t);

 private:
  enum class Extent { Whole, RootOnly };
  SceneObject* place(const Template& t, Transform* parent, Extent extent) const;
  SceneObject* build(Engine& engine, const Template& t, Extent extent) const;
  std::unordered_map<std::string, std::unique_ptr<Template>> templates_;
};

// The game's template library (the resource store of object templates).
TemplateLibrary& templates();

}  // namespace eng
