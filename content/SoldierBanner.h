#pragma once
// The second object of each soldier in a level: a banner in the soldier's
// colours beside the arena's gate, shown with the soldier.
namespace eng {
class SceneObject;
}

namespace content {

struct HumanoidDescription;

eng::SceneObject& buildSoldierBanner(eng::SceneObject& parent, const HumanoidDescription& soldier);

}  // namespace content
