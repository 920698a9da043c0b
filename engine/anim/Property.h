#pragma once
// The properties a clip's track can animate, and how each is read from and
// written to a scene object. A track names its object by a path relative to
// the animator's object ("" for that object itself, "Panel/Title" for a
// grandchild, as Transform::find walks it) and one property of it:
//
//   LocalPosition, LocalScale   3 values    the transform
//   LocalRotation               4 values    the transform, a quaternion (x, y, z, w)
//   Active                      1 value     the object's own active flag (>= 0.5: active)
//   CanvasGroupAlpha            1 value     alpha of the object's CanvasGroup
//   RectPosition, RectSize      2 values    anchoredPosition and sizeDelta of its RectTransform
//   GraphicColor                4 values    colour of its first Graphic (image or text)
//   MaterialColor               4 values    colour of its MeshRenderer's material; the
//                                           material is shared by every renderer that holds it
//   Custom                      1 value     a float property registered by name (below)
#include <functional>
#include <string>

namespace eng {

class SceneObject;

enum class PropertyKind {
  LocalPosition,
  LocalRotation,
  LocalScale,
  Active,
  CanvasGroupAlpha,
  RectPosition,
  RectSize,
  GraphicColor,
  MaterialColor,
  Custom,
};

struct Property {
  PropertyKind kind = PropertyKind::LocalPosition;
  std::string custom;  // the registered name, for Custom

  static Property of(PropertyKind k) { return {k, {}}; }
  static Property customFloat(std::string name) { return {PropertyKind::Custom, std::move(name)}; }
  bool operator==(const Property&) const = default;
};

// Number of floats one value of the property holds.
int propertyDimensions(PropertyKind kind);
const char* propertyName(PropertyKind kind);
// Rotations blend as quaternions; active flags as a majority.
inline bool isRotation(PropertyKind kind) { return kind == PropertyKind::LocalRotation; }

// A float property of some component, animatable under a name. `read`
// returns false when the object lacks what the property needs (the track is
// then reported once and skipped); `write` sets the value.
struct CustomFloatProperty {
  std::function<bool(SceneObject&, float&)> read;
  std::function<void(SceneObject&, float)> write;
};
// Registers (or replaces) a custom property for every animator.
void registerCustomProperty(const std::string& name, CustomFloatProperty property);
const CustomFloatProperty* findCustomProperty(const std::string& name);

}  // namespace eng
