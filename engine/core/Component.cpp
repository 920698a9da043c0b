/*
 * Holds the Component members that need SceneObject complete, which the header only
 * forward-declares.
 */
#include "engine/core/Component.h"

#include "engine/core/SceneObject.h"

namespace eng {

Transform& Component::transform() const { return owner_->transform(); }

void Component::cloneOnto(SceneObject& owner) const { owner.attachComponent(clone()); }

}  // namespace eng
