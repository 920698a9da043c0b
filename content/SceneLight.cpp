/*
 * Turns a light description into two new objects, one carrying the ambient light and fog settings,
 * the other the sun.
 */
#include "content/SceneLight.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"

namespace content {

void addSceneLight(eng::Engine& e, const SceneLight& light) {
  auto& env = e.createObject("Render Settings").addComponent<eng::RenderSettings>();
  env.environment.ambientLight = light.ambient;
  env.environment.fog = true;
  // Fog in the sky's colour lets distant objects blend into a background of the same colour.
  env.environment.fogColor = light.sky;
  env.environment.fogStartDistance = light.fogStart;
  env.environment.fogEndDistance = light.fogEnd;
  auto& sun = e.createObject("Directional Light");
  sun.transform().setEulerAngles(light.sunEuler);
  sun.addComponent<eng::Light>(light.sun, light.sunIntensity);
}

}  // namespace content
