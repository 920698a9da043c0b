/*
 * Keeps one program-wide table from shader name to fragment body and default parameters. The first
 * registration or lookup builds it with the built-in shaders already inside, so a later
 * registration can replace one of them by using its name.
 */
#include "engine/render/ImageEffectShader.h"

#include <memory>

namespace eng {
namespace {

// Brightness scales the colour; contrast then stretches it about mid grey.
// Both at 1 leave the image unchanged.
const char* kBrightnessContrast = R"(
uniform float _Brightness;
uniform float _Contrast;
void main() {
  vec3 c = texture(_MainTex, uv).rgb * _Brightness;
  c = (c - 0.5) * _Contrast + 0.5;
  fragColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";

const char* kCopy = R"(
void main() { fragColor = vec4(texture(_MainTex, uv).rgb, 1.0); }
)";

std::map<std::string, std::unique_ptr<ImageEffectShader>>& shaders() {
  static std::map<std::string, std::unique_ptr<ImageEffectShader>> all = [] {
    std::map<std::string, std::unique_ptr<ImageEffectShader>> m;
    m["Copy"] = std::make_unique<ImageEffectShader>(ImageEffectShader{"Copy", kCopy, {}});
    m["BrightnessContrast"] = std::make_unique<ImageEffectShader>(
        ImageEffectShader{"BrightnessContrast", kBrightnessContrast, {{"_Brightness", 1.0f}, {"_Contrast", 1.0f}}});
    return m;
  }();
  return all;
}

}  // namespace

void registerImageEffectShader(ImageEffectShader shader) {
  // Copied before the move below, because the map key is still needed once shader has been
  // emptied.
  std::string name = shader.name;
  // Replacing a shader destroys the old entry, so pointers that findImageEffectShader returned for
  // it end with it.
  shaders()[name] = std::make_unique<ImageEffectShader>(std::move(shader));
}

const ImageEffectShader* findImageEffectShader(const std::string& name) {
  auto& all = shaders();
  auto it = all.find(name);
  return it == all.end() ? nullptr : it->second.get();
}

}  // namespace eng
