/*
 * Fills the engine's template registry with the 3D and 2D greybox sets and keeps a sorted list of
 * their names, both done once, on the first call of either public function.
 */
#include "content/GreyboxTemplates.h"

#include <algorithm>

#include "content/GreyboxSets.h"
#include "engine/core/Templates.h"

namespace content {
namespace {

std::vector<std::string>& registeredNames() {
  static std::vector<std::string> names;
  return names;
}

}  // namespace

void registerTemplates() {
  static bool done = false;
  if (done) return;
  done = true;
  auto add = [](const std::string& name, std::function<void(eng::SceneObject&)> build) {
    eng::templates().add(name, std::move(build));
    registeredNames().push_back(name);
  };
  greybox::addTemplates3D(add);
  greybox::addTemplates2D(add);
  std::sort(registeredNames().begin(), registeredNames().end());
}

std::vector<std::string> greyboxTemplateNames() {
  // Registering first keeps the list from coming back empty.
  registerTemplates();
  return registeredNames();
}

}  // namespace content
