#pragma once
// The menu template's look: panels, buttons, captions and sliders made with
// the UI factory in one style, for the template's own panels and for the
// game's menus that sit beside them. Positions and sizes are canvas units
// from the parent's centre, as in the UI factory.
#include <string>

#include "engine/math/Vec.h"

namespace eng {
class Button;
class CanvasGroup;
class Image;
class SceneObject;
class Slider;
class Text;
}  // namespace eng

namespace eng::menu {

namespace style {
inline constexpr Color panel{0.10f, 0.11f, 0.15f, 0.92f};
inline constexpr Color button{0.22f, 0.25f, 0.34f, 1};
inline constexpr Color text{0.93f, 0.93f, 0.95f, 1};
inline constexpr Color dim{0.65f, 0.67f, 0.74f, 1};
inline constexpr Color accent{0.95f, 0.72f, 0.28f, 1};
}  // namespace style

// A panel: a rounded background image with a canvas group (its alpha and
// interactivity are what panel moves animate).
Image& panel(SceneObject& parent, const std::string& name, Vec2 position, Vec2 size);
CanvasGroup& groupOf(Image& panel);
Button& button(SceneObject& parent, const std::string& name, const std::string& caption, Vec2 position,
               Vec2 size = {220, 40});
// The caption label of a button made by button().
Text& captionOf(Button& b);
Text& label(SceneObject& parent, const std::string& name, const std::string& text, Vec2 position, Vec2 size,
            float fontSize = 18);
Text& title(SceneObject& parent, const std::string& name, const std::string& text, Vec2 position, Vec2 size);
Slider& slider(SceneObject& parent, const std::string& name, Vec2 position, Vec2 size, float minValue, float maxValue);

}  // namespace eng::menu
