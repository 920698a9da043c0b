/*
 * Looks up effects and their float parameters. Defaults are resolved at each read, so after
 * setShader() the new shader's defaults apply, while values set by name stay in force.
 */
#include "engine/render/ImageEffect.h"

#include "engine/render/ImageEffectShader.h"

namespace eng {

ImageEffect* RenderImageContext::effect(const std::string& shader) const {
  for (ImageEffect* e : effects)
    if (shader.empty() || e->shader() == shader) return e;
  return nullptr;
}

float ImageEffect::getFloat(const std::string& name) const {
  if (auto it = floats_.find(name); it != floats_.end()) return it->second;
  if (const ImageEffectShader* s = findImageEffectShader(shader_))
    if (auto it = s->defaults.find(name); it != s->defaults.end()) return it->second;
  return 0;
}

}  // namespace eng
