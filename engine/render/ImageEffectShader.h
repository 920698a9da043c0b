#pragma once
// Full-screen image-effect shaders by name. A shader is the body of an
// OpenGL 3.3 fragment shader; the renderer puts this in front of it:
//   #version 330 core
//   in vec2 uv;                 // 0..1 across the image
//   out vec4 fragColor;
//   uniform sampler2D _MainTex; // the camera's image so far
//   uniform vec2 _TexelSize;    // 1 / image size in pixels
// Every float uniform the body declares is a named parameter: it takes the
// value the effect set, else the default registered here, else 0.
// Built in: "Copy" (passes the image through) and "BrightnessContrast"
// (parameters "_Brightness" and "_Contrast", both 1 by default).
#include <map>
#include <string>

namespace eng {

struct ImageEffectShader {
  std::string name;
  std::string fragmentBody;
  std::map<std::string, float> defaults;
};

// Adds or replaces a shader.
void registerImageEffectShader(ImageEffectShader shader);
// nullptr when no shader of that name is registered.
const ImageEffectShader* findImageEffectShader(const std::string& name);

}  // namespace eng
