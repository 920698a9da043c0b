/*
 * Builds ready-to-use UI objects by creating a scene object, adding its components and setting
 * their starting values. The builders stack: makeRect() creates and places the child object,
 * makeImage() and makeText() add a graphic to it, and makeButton() combines both. The returned
 * references point to components on the new objects, not to copies.
 */
#include "engine/ui/UiFactory.h"

#include "engine/core/Engine.h"
#include "engine/input/TouchStick.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace eng::ui {

Canvas& makeCanvas(Engine& engine, const std::string& name, Vec2 referenceResolution, float match) {
  SceneObject& o = engine.createObject(name);
  o.addComponent<RectTransform>().stretch();
  Canvas& c = o.addComponent<Canvas>();
  c.referenceResolution = referenceResolution;
  c.matchWidthOrHeight = match;
  return c;
}

RectTransform& makeRect(SceneObject& parent, const std::string& name, Vec2 position, Vec2 size) {
  SceneObject& o = parent.engine().createObject(name, &parent.transform());
  RectTransform& rt = o.addComponent<RectTransform>();
  // The anchor (0.5, 0.5) is the parent's centre, from which `position` is measured.
  rt.place({0.5f, 0.5f}, position, size);
  return rt;
}

Image& makeImage(SceneObject& parent, const std::string& name, Vec2 position, Vec2 size, Color color) {
  Image& img = makeRect(parent, name, position, size).sceneObject().addComponent<Image>();
  img.color = color;
  return img;
}

Text& makeText(SceneObject& parent, const std::string& name, const std::string& text, Vec2 position, Vec2 size) {
  Text& t = makeRect(parent, name, position, size).sceneObject().addComponent<Text>();
  t.text = text;
  return t;
}

Button& makeButton(SceneObject& parent, const std::string& name, const std::string& caption, Vec2 position,
                   Vec2 size) {
  Image& img = makeImage(parent, name, position, size, {0.9f, 0.9f, 0.9f, 1});
  img.cornerRadius = 4;
  Button& b = img.sceneObject().addComponent<Button>();
  // The zero position and size are placeholders, replaced by the stretch below. Text turns
  // raycastTarget off in its constructor, so presses on the caption fall through to the image.
  Text& t = makeText(img.sceneObject(), "Text", caption, {}, {});
  t.sceneObject().getComponent<RectTransform>()->stretch();
  t.alignment = TextAnchor::MiddleCenter;
  t.wrap = false;
  return b;
}

Slider& makeSlider(SceneObject& parent, const std::string& name, Vec2 position, Vec2 size, float minValue,
                   float maxValue) {
  Slider& s = makeRect(parent, name, position, size).sceneObject().addComponent<Slider>();
  // Each setter re-clamps the value, which starts at 0. For a range of 5 to 10, the first call
  // gives the range 1 to 5 and value 1, the second the range 5 to 10 and value 5.
  s.setMinValue(minValue);
  s.setMaxValue(maxValue);
  return s;
}

TouchStick& makeStick(SceneObject& parent, const std::string& name, Vec2 position, Vec2 size,
                      const std::string& horizontalAxis, const std::string& verticalAxis) {
  TouchStick& s = makeRect(parent, name, position, size).sceneObject().addComponent<TouchStick>();
  s.horizontalAxisName = horizontalAxis;
  s.verticalAxisName = verticalAxis;
  return s;
}

}  // namespace eng::ui
