/*
 * Registers the 3D and flat template sets once and remembers their names. Both queries call
 * registerTemplates first, so callers need no set-up order; flat names are kept in a second set as
 * well.
 */
#include "content/GreyboxTemplates.h"

#include <algorithm>
#include <set>

#include "content/GreyboxSets.h"
#include "engine/core/Templates.h"

namespace content {
namespace {

std::vector<std::string>& registeredNames() {
  static std::vector<std::string> names;
  return names;
}

std::set<std::string>& flatNames() {
  static std::set<std::string> names;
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
  // Wraps the common sink, so a flat template lands in both name lists.
  greybox::addTemplates2D([&add](const std::string& name, std::function<void(eng::SceneObject&)> build) {
    flatNames().insert(name);
    add(name, std::move(build));
  });
  // Sorted once here, after both sets are in, so greyboxTemplateNames can return a plain copy.
  std::sort(registeredNames().begin(), registeredNames().end());
}

std::vector<std::string> greyboxTemplateNames() {
  registerTemplates();
  return registeredNames();
}

bool isFlatTemplate(const std::string& name) {
  registerTemplates();
  return flatNames().count(name) != 0;
}

}  // namespace content
