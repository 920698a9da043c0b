#pragma once
// A coloured material: base colour and an optional emission added after
// lighting (not affected by light or shadow, still fogged). Renderers name
// their material by a shared handle; the handle's identity, not its colour,
// decides which renderers are drawn together. Colour changes take effect on
// the next frame without rebuilding any batch.
#include <memory>
#include <string>

#include "engine/math/Vec.h"

namespace eng {

class Material;
using MaterialHandle = std::shared_ptr<Material>;

class Material {
 public:
  explicit Material(Color color = {}, Color emission = {0, 0, 0, 1}, std::string name = {})
      : color_(color), emission_(emission), name_(std::move(name)) {}

  static MaterialHandle create(Color color, Color emission = {0, 0, 0, 1}, std::string name = {}) {
    return std::make_shared<Material>(color, emission, std::move(name));
  }
  // One shared, emission-free material per distinct colour, so that code that
  // only knows a colour still lets equal-coloured objects group together.
  // Its colour is shared by every user: change a material made by create instead.
  static MaterialHandle shared(Color color);

  Color color() const { return color_; }
  void setColor(Color c) { color_ = c; }
  Color emission() const { return emission_; }
  void setEmission(Color c) { emission_ = c; }
  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }

 private:
  Color color_;
  Color emission_;
  std::string name_;
};

}  // namespace eng
