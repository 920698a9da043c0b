#pragma once
// A full-screen image effect on a camera's object: after the camera has drawn
// the scene, its image is passed through the named shader with this effect's
// float parameters. Several effects on one camera run in the order they were
// added; disabled ones are skipped. Scripts derive from it (or sit next to it
// on the camera object) and set parameters in onRenderImage, which runs every
// frame just before the effects are applied.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace eng {

class Camera;
class ImageEffect;

// What a camera hands to onRenderImage of the behaviours on its object.
struct RenderImageContext {
  Camera& camera;
  int width = 0;  // size of the image in pixels
  int height = 0;
  // The camera's enabled effects, in the order they run.
  std::vector<ImageEffect*> effects;
  // The first of these effects (with this shader, if named), or nullptr.
  ImageEffect* effect(const std::string& shader = {}) const;
};

class ImageEffect : public Behaviour {
 public:
  explicit ImageEffect(std::string shader = "Copy") : shader_(std::move(shader)) {}

  const std::string& shader() const { return shader_; }
  // True while the effect leaves the picture as it is (a brightness and
  // contrast of 1, say): the camera then skips its pass, and draws straight
  // to the screen when no other effect is left. Read before the camera draws.
  virtual bool passesThrough() const { return false; }
  void setShader(std::string name) { shader_ = std::move(name); }

  void setFloat(const std::string& name, float value) { floats_[name] = value; }
  // The value set, else the shader's default, else 0.
  float getFloat(const std::string& name) const;
  bool hasFloat(const std::string& name) const { return floats_.count(name) != 0; }
  const std::map<std::string, float>& floats() const { return floats_; }

 private:
  std::string shader_;
  std::map<std::string, float> floats_;
};

}  // namespace eng
