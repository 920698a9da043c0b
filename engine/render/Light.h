#pragma once
// A directional light: parallel light travelling along its object's forward
// (+z) direction. The render system lights the scene with the first active
// light of the engine; without one, only ambient light and emission show.
#include "engine/core/Component.h"
#include "engine/math/Vec.h"
#include "engine/render/Registry.h"

namespace eng {

class Engine;

class Light : public Component {
 public:
  Light() = default;
  explicit Light(Color c, float i = 1) : color(c), intensity(i) {}
  ~Light() override;

  Color color{1, 0.96f, 0.88f, 1};
  float intensity = 1;

  bool enabled() const { return enabled_; }
  void setEnabled(bool on) { enabled_ = on; }
  bool isActive() const;
  // Direction the light travels in world space.
  Vec3 direction() const;

  static Light* first(const Engine& engine);

 protected:
  void onAttach() override;

 private:
  bool enabled_ = true;
  RegistrySlot slot_;
};

}  // namespace eng
