#pragma once
// The two halves of the greybox template set (see GreyboxTemplates.h).
#include <functional>
#include <string>

namespace eng {
class SceneObject;
}

namespace content::greybox {

using TemplateSink = std::function<void(const std::string& name, std::function<void(eng::SceneObject&)> build)>;

void addTemplates3D(const TemplateSink& add);
void addTemplates2D(const TemplateSink& add);

}  // namespace content::greybox
