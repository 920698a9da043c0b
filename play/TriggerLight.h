#pragma once
// Lights a renderer while anything stands in this object's trigger volume:
// its material takes `litColor` and glows, and goes back to `idleColor`
// when the last one leaves (or is destroyed inside). The renderer should
// have a material of its own, since the colour is the material's.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Vec.h"

namespace eng {
class Collider;
class MeshRenderer;
}  // namespace eng

class TriggerLight : public eng::Behaviour {
 public:
  eng::Ref<eng::MeshRenderer> lamp;
  eng::Color idleColor{0.25f, 0.25f, 0.3f, 1};
  eng::Color litColor{0.3f, 1.0f, 0.45f, 1};

  bool lit() const;
  void onTriggerEnter(eng::Collider& other) override;
  void onTriggerExit(eng::Collider& other) override;
  void update() override;

 private:
  std::vector<eng::Ref<eng::Collider>> inside_;
};
