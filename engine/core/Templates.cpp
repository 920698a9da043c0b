#include "engine/core/Templates.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace eng {

// One object of a prepared tree: what the builder left on it.
struct PreparedObject {
  ObjectSettings settings;
  std::ptrdiff_t parent = -1;  // position of the parent among the prepared objects; -1 for the root
};

// One step of a copy, in the order the builder created things: make the
// object, or (with a component) attach a clone of the component to it.
struct PreparedStep {
  std::size_t object = 0;
  std::unique_ptr<Component> component;
};

class TemplateLibrary::Template {
 public:
  enum class Copy { Unprepared, ByCloning, ByBuilding };

  std::string name;
  Builder build;
  Vec3 position;
  Quat rotation;
  // Filled in at the first copy: bookkeeping of the library, which copies
  // a const template.
  mutable Copy copy = Copy::Unprepared;
  mutable std::vector<PreparedObject> objects;
  mutable std::vector<PreparedStep> steps;

  // Takes the tree the builder has just made as the prepared tree; false
  // (and nothing kept) when it cannot be copied by cloning.
  bool prepare(SceneObject& root, std::size_t objectsMade) const;
  // Inline: it is the whole of a copy, and its calls are the few that must
  // stay calls (the components' clone and onAttach).
  [[gnu::always_inline]] SceneObject& cloneInto(Engine& engine) const;
  // A clone of the prepared tree, or (RootOnly) its root object alone,
  // without components or child objects; not yet placed.
  [[gnu::always_inline]] SceneObject& cloneOf(Engine& engine, Extent extent) const;
};

namespace {

struct Made {
  std::uint64_t id;
  std::size_t object;
  const Component* component;  // nullptr: the object itself
};

void collect(SceneObject& o, int parent, std::vector<SceneObject*>& tree, std::vector<int>& parents) {
  const int at = static_cast<int>(tree.size());
  tree.push_back(&o);
  parents.push_back(parent);
  for (Transform* ch : o.transform().children()) collect(ch->sceneObject(), at, tree, parents);
}

}  // namespace

bool TemplateLibrary::Template::prepare(SceneObject& root, std::size_t objectsMade) const {
  std::vector<SceneObject*> tree;
  std::vector<int> parents;
  collect(root, -1, tree, parents);
  // Objects made beside the tree would be missing from a clone.
  if (tree.size() != objectsMade) return false;

  std::vector<Made> made;
  for (std::size_t i = 0; i < tree.size(); ++i) {
    const SceneObject& o = *tree[i];
    if (o.destroyRequested()) return false;
    made.push_back({o.instanceId(), i, nullptr});
    for (const auto& c : o.components()) {
      if (c->destroyRequested()) return false;
      made.push_back({c->instanceId(), i, c.get()});
    }
  }
  // A clone makes every object under its parent in creation order: that is
  // the builder's tree only when parents came before their children and
  // children were attached in the order they were made.
  for (std::size_t i = 1; i < tree.size(); ++i) {
    const SceneObject& parent = *tree[static_cast<std::size_t>(parents[i])];
    if (parent.instanceId() > tree[i]->instanceId()) return false;
  }
  for (const SceneObject* o : tree) {
    const auto& ch = o->transform().children();
    for (std::size_t k = 1; k < ch.size(); ++k)
      if (ch[k - 1]->sceneObject().instanceId() > ch[k]->sceneObject().instanceId()) return false;
  }
  std::sort(made.begin(), made.end(), [](const Made& a, const Made& b) { return a.id < b.id; });

  std::vector<PreparedStep> newSteps;
  for (const Made& m : made) {
    PreparedStep step{m.object, nullptr};
    if (m.component) {
      step.component = m.component->clone();
      if (!step.component) return false;
      step.component->prepareAsPrototype();
    }
    newSteps.push_back(std::move(step));
  }
  std::vector<PreparedObject> newObjects;
  for (std::size_t i = 0; i < tree.size(); ++i) {
    const SceneObject& o = *tree[i];
    const Transform& t = o.transform();
    newObjects.push_back({{SharedName(o.name()), SharedName(o.tag()), o.activeSelf(), o.isStatic(),
                           static_cast<std::uint8_t>(o.layer()), t.localPosition(), t.localRotation(), t.localScale()},
                          parents[i]});
  }
  // Every copy's root starts at the template's placement, which place()
  // would otherwise set on each clone after making it. (A component that
  // read its placement while being attached would see this one; none does.)
  newObjects[0].settings.localPosition = position;
  newObjects[0].settings.localRotation = rotation;
  objects = std::move(newObjects);
  steps = std::move(newSteps);
  return true;
}

inline SceneObject& TemplateLibrary::Template::cloneInto(Engine& engine) const {
  // The objects of this copy so far; most trees are a handful of objects.
  constexpr std::size_t kInline = 8;
  SceneObject* inlineMade[kInline];  // each written before it is read (steps come in creation order)
  std::vector<SceneObject*> heapMade;
  SceneObject** made = inlineMade;
  if (objects.size() > kInline) {
    heapMade.resize(objects.size());
    made = heapMade.data();
  }
  for (const PreparedStep& step : steps) {
    if (step.component) {
      step.component->cloneOnto(*made[step.object]);
      continue;
    }
    const PreparedObject& p = objects[step.object];
    made[step.object] =
        &engine.createFromSettings(p.settings, p.parent < 0 ? nullptr : &made[p.parent]->transform());
  }
  return *made[0];
}

inline SceneObject& TemplateLibrary::Template::cloneOf(Engine& engine, Extent extent) const {
  return extent == Extent::RootOnly ? engine.createObject(objects[0].settings) : cloneInto(engine);
}

TemplateLibrary::TemplateLibrary() = default;
TemplateLibrary::~TemplateLibrary() = default;

void TemplateLibrary::add(const std::string& name, Builder build, Vec3 position, Quat rotation) {
  std::unique_ptr<Template>& t = templates_[name];
  if (!t) t = std::make_unique<Template>();
  // A template added again starts over: it is prepared anew at its next copy.
  *t = Template{};
  t->name = name;
  t->build = std::move(build);
  t->position = position;
  t->rotation = rotation;
}

std::vector<std::string> TemplateLibrary::names() const {
  std::vector<std::string> out;
  for (auto& [k, v] : templates_) out.push_back(k);
  // The map has no defined order; sorting makes the result repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

const TemplateLibrary::Template* TemplateLibrary::find(const std::string& name) const {
  auto it = templates_.find(name);
  return it == templates_.end() ? nullptr : it->second.get();
}

bool TemplateLibrary::copiesByCloning(const Template& t) { return t.copy == Template::Copy::ByCloning; }

// The callers hold the build scope, so the copy's scripts wake once it is whole.
SceneObject* TemplateLibrary::build(Engine& engine, const Template& t, Extent extent) const {
  if (t.copy == Template::Copy::ByCloning)
    return &t.cloneOf(engine, extent);
  const std::size_t before = engine.objectCount();
  SceneObject& root = engine.createObject(t.name);
  if (t.build) t.build(root);
  if (t.copy == Template::Copy::Unprepared)
    t.copy = t.prepare(root, engine.objectCount() - before) ? Template::Copy::ByCloning : Template::Copy::ByBuilding;
  return &root;
}

SceneObject* TemplateLibrary::instantiate(const Template& t, Transform* parent) const {
  return place(t, parent, Extent::Whole);
}

SceneObject* TemplateLibrary::instantiateRootOnly(const Template& t, Transform* parent) const {
  return place(t, parent, Extent::RootOnly);
}

SceneObject* TemplateLibrary::place(const Template& t, Transform* parent, Extent extent) const {
  Engine& engine = Engine::current();
  Engine::BuildScope scope(engine);
  if (t.copy == Template::Copy::ByCloning) {
    // A clone's root is made at the template's placement. Placed relative
    // to the parent, as a stored template keeps its local placement: no
    // builder ran that could have moved the parent into the clone, and none
    // of its behaviours has woken yet (the scope holds them back).
    SceneObject* root = &t.cloneOf(engine, extent);
    root->transform().placeNewTree(parent);
    return root;
  }
  SceneObject* root = build(engine, t, extent);
  root->transform().setPosition(t.position);
  root->transform().setRotation(t.rotation);
  if (parent) root->transform().setParent(parent, false);
  return root;
}

SceneObject* TemplateLibrary::instantiate(const std::string& name, Transform* parent) const {
  const Template* t = find(name);
  if (!t) {
    logLine("Template '" + name + "' does not exist");
    return nullptr;
  }
  return instantiate(*t, parent);
}

SceneObject* TemplateLibrary::instantiate(const std::string& name, Vec3 position, Quat rotation,
                                          Transform* parent) const {
  const Template* t = find(name);
  if (!t) {
    logLine("Template '" + name + "' does not exist");
    return nullptr;
  }
  Engine& engine = Engine::current();
  Engine::BuildScope scope(engine);
  SceneObject* root = build(engine, *t, Extent::Whole);
  root->transform().setPosition(position);
  root->transform().setRotation(rotation);
  if (parent) root->transform().setParent(parent, true);
  return root;
}

TemplateLibrary& templates() {
  static TemplateLibrary lib;
  return lib;
}

}  // namespace eng
