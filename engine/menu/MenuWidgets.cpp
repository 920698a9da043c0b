/*
 * Builds widgets with the UI factory, then overwrites colours, sizes and alignment from the shared
 * style constants. title() goes through label(), and button() gets its caption from captionOf().
 * groupOf() and captionOf() look a component up and dereference it at once, so they need a widget
 * that has one, such as those panel() and button() make.
 */
#include "engine/menu/MenuWidgets.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace eng::menu {

Image& panel(SceneObject& parent, const std::string& name, Vec2 position, Vec2 size) {
  Image& img = ui::makeImage(parent, name, position, size, style::panel);
  img.cornerRadius = 10;
  // groupOf() dereferences the group it finds, so the panel has to be given one here.
  img.sceneObject().addComponent<CanvasGroup>();
  return img;
}

CanvasGroup& groupOf(Image& p) { return *p.sceneObject().getComponent<CanvasGroup>(); }

Button& button(SceneObject& parent, const std::string& name, const std::string& caption, Vec2 position, Vec2 size) {
  Button& b = ui::makeButton(parent, name, caption, position, size);
  b.sceneObject().getComponent<Image>()->color = style::button;
  b.colors.highlighted = {1.35f, 1.35f, 1.4f, 1};
  b.colors.selected = {1.6f, 1.45f, 0.9f, 1};
  b.colors.pressed = {0.7f, 0.7f, 0.75f, 1};
  Text& t = captionOf(b);
  t.color = style::text;
  t.fontSize = 18;
  return b;
}

Text& captionOf(Button& b) { return *b.sceneObject().getComponentInChildren<Text>(true); }

Text& label(SceneObject& parent, const std::string& name, const std::string& text, Vec2 position, Vec2 size,
            float fontSize) {
  Text& t = ui::makeText(parent, name, text, position, size);
  t.color = style::text;
  t.fontSize = fontSize;
  t.alignment = TextAnchor::MiddleCenter;
  return t;
}

Text& title(SceneObject& parent, const std::string& name, const std::string& text, Vec2 position, Vec2 size) {
  // label() centres the text and sets size 30; the title then adds bold and turns wrapping off, so
  // a long title stays on one line.
  Text& t = label(parent, name, text, position, size, 30);
  t.bold = true;
  t.wrap = false;
  return t;
}

Slider& slider(SceneObject& parent, const std::string& name, Vec2 position, Vec2 size, float minValue,
               float maxValue) {
  Slider& s = ui::makeSlider(parent, name, position, size, minValue, maxValue);
  s.fillColor = style::accent;
  return s;
}

}  // namespace eng::menu
