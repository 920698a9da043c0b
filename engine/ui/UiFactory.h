#pragma once
// Builders for common UI objects, as a scene editor's "create" menu would
// make them. Each returns the new object's main component; the object is a
// child of `parent` with a RectTransform of `size` placed at `position` from
// the parent's centre (change the RectTransform for other placements).
#include <string>

#include "engine/math/Vec.h"

namespace eng {

class Button;
class Canvas;
class Engine;
class Image;
class RectTransform;
class SceneObject;
class Slider;
class Text;
class TouchStick;

namespace ui {

// A root canvas scaled with the screen from `referenceResolution`.
Canvas& makeCanvas(Engine& engine, const std::string& name, Vec2 referenceResolution = {800, 600},
                   float matchWidthOrHeight = 0.5f);
// An empty UI object.
RectTransform& makeRect(SceneObject& parent, const std::string& name, Vec2 position, Vec2 size);
Image& makeImage(SceneObject& parent, const std::string& name, Vec2 position, Vec2 size, Color color);
Text& makeText(SceneObject& parent, const std::string& name, const std::string& text, Vec2 position, Vec2 size);
// An image with a button and a caption child ("Text") filling it.
Button& makeButton(SceneObject& parent, const std::string& name, const std::string& caption, Vec2 position,
                   Vec2 size);
Slider& makeSlider(SceneObject& parent, const std::string& name, Vec2 position, Vec2 size, float minValue = 0,
                   float maxValue = 1);
// An on-screen stick whose area is its UI rectangle.
TouchStick& makeStick(SceneObject& parent, const std::string& name, Vec2 position, Vec2 size,
                      const std::string& horizontalAxis = "Horizontal", const std::string& verticalAxis = "Vertical");

}  // namespace ui
}  // namespace eng
