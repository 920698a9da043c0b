#pragma once
// Scene-wide lighting: ambient light and fog. A scene carries its settings as
// this component on any object; the render system uses the first active one
// and the defaults below when the scene has none, so every scene load brings
// its own settings.
#include "engine/core/Component.h"
#include "engine/math/Vec.h"
#include "engine/render/Registry.h"

namespace eng {

class Engine;

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct Environment {
  Color ambientLight{0.30f, 0.31f, 0.34f, 1};
  bool fog = false;
  FogMode fogMode = FogMode::Linear;
  Color fogColor{0.5f, 0.5f, 0.5f, 1};
  float fogStartDistance = 0;  // linear fog
  float fogEndDistance = 300;
  float fogDensity = 0.01f;  // exponential fogs
};

class RenderSettings : public Component {
 public:
  RenderSettings() = default;
  explicit RenderSettings(const Environment& e) : environment(e) {}
  ~RenderSettings() override;
  Environment environment;

  // The environment of the first active RenderSettings of the engine, or the defaults.
  static Environment current(const Engine& engine);

 protected:
  void onAttach() override;

 private:
  RegistrySlot slot_;
};

}  // namespace eng
