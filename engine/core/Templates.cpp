/*
 * Stores named builders and creates object trees from them. Both instantiate overloads look up the
 * name, open a build scope, run the builder on a new root, place that root and only then attach it
 * to the parent. They differ in whether the placement is read as local or world values.
 */
#include "engine/core/Templates.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace eng {

void TemplateLibrary::add(const std::string& name, Builder build, Vec3 position, Quat rotation) {
  // Adding a name again replaces its earlier builder and placement.
  templates_[name] = {std::move(build), position, rotation};
}

std::vector<std::string> TemplateLibrary::names() const {
  std::vector<std::string> out;
  for (auto& [k, v] : templates_) out.push_back(k);
  // The map has no defined order; sorting makes the result repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

// The callers hold the build scope, so the copy's scripts wake once it is whole.
SceneObject* TemplateLibrary::build(const std::string& name, const Entry& e) const {
  SceneObject& root = Engine::current().createObject(name);
  if (e.build) e.build(root);
  return &root;
}

SceneObject* TemplateLibrary::instantiate(const std::string& name, Transform* parent) const {
  auto it = templates_.find(name);
  if (it == templates_.end()) {
    logLine("Template '" + name + "' does not exist");
    return nullptr;
  }
  const Entry& e = it->second;
  // Stays open until return, so placement and parenting are also finished before the scripts wake.
  Engine::BuildScope scope(Engine::current());
  SceneObject* root = build(name, e);
  root->transform().setPosition(e.position);
  root->transform().setRotation(e.rotation);
  // Placed relative to the parent, as a stored template keeps its local placement.
  if (parent) root->transform().setParent(parent, false);
  return root;
}

SceneObject* TemplateLibrary::instantiate(const std::string& name, Vec3 position, Quat rotation,
                                          Transform* parent) const {
  auto it = templates_.find(name);
  if (it == templates_.end()) {
    logLine("Template '" + name + "' does not exist");
    return nullptr;
  }
  Engine::BuildScope scope(Engine::current());
  SceneObject* root = build(name, it->second);
  root->transform().setPosition(position);
  root->transform().setRotation(rotation);
  // Here the given placement is in world space and is kept: with the same numbers the object stays
  // at (1, 0, 0) and its local position becomes (-4, 0, 0).
  if (parent) root->transform().setParent(parent, true);
  return root;
}

TemplateLibrary& templates() {
  static TemplateLibrary lib;
  return lib;
}

}  // namespace eng
