/*
 * Moves animated values between plain float arrays and the scene data they stand for. bind() finds
 * the component or the registered custom accessor once and keeps it; read() and write() then
 * switch on the stored kind. Neither checks what it dereferences, so a successful bind() and a
 * true alive() have to come before them. Custom accessors sit in one map shared by the whole
 * program, and a name must be registered before a property using it is bound.
 */
#include "engine/anim/Property.h"

#include <map>

#include "engine/anim/Binding.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {
// Node-based, so a bound pointer stays valid when more names are added.
std::map<std::string, CustomFloatProperty>& customProperties() {
  // Built on the first call, so a registration made during another file's static initialisation
  // still finds a constructed map.
  static std::map<std::string, CustomFloatProperty> props;
  return props;
}
}  // namespace

// These counts must agree with the elements that read() and write() touch for each kind. Too small
// a count would let read() run past a buffer sized by dimensions().
int propertyDimensions(PropertyKind kind) {
  switch (kind) {
    case PropertyKind::LocalPosition:
    case PropertyKind::LocalScale:
      return 3;
    case PropertyKind::LocalRotation:
    case PropertyKind::GraphicColor:
    case PropertyKind::MaterialColor:
      return 4;
    case PropertyKind::RectPosition:
    case PropertyKind::RectSize:
      return 2;
    case PropertyKind::Active:
    case PropertyKind::CanvasGroupAlpha:
    case PropertyKind::Custom:
      return 1;
  }
  // Reached only by a value outside the enum. With no default case, compilers can warn when a new
  // kind is left out of the switch.
  return 1;
}

const char* propertyName(PropertyKind kind) {
  switch (kind) {
    case PropertyKind::LocalPosition: return "local position";
    case PropertyKind::LocalRotation: return "local rotation";
    case PropertyKind::LocalScale: return "local scale";
    case PropertyKind::Active: return "active flag";
    case PropertyKind::CanvasGroupAlpha: return "canvas group alpha";
    case PropertyKind::RectPosition: return "rectangle position";
    case PropertyKind::RectSize: return "rectangle size";
    case PropertyKind::GraphicColor: return "graphic colour";
    case PropertyKind::MaterialColor: return "material colour";
    case PropertyKind::Custom: return "custom property";
  }
  return "property";
}

// Registering a name again replaces the accessor inside the same map node, so properties already
// bound to that name use the new functions from then on.
void registerCustomProperty(const std::string& name, CustomFloatProperty property) {
  customProperties()[name] = std::move(property);
}

// The result points into the map rather than at a copy, and is null for an unknown name, which
// bind() reports as unregistered.
const CustomFloatProperty* findCustomProperty(const std::string& name) {
  auto& props = customProperties();
  auto it = props.find(name);
  return it == props.end() ? nullptr : &it->second;
}

// ---------------------------------------------------------------- binding

bool BoundProperty::bind(SceneObject& object, const Property& property, std::string& why) {
  kind_ = property.kind;
  dims_ = propertyDimensions(kind_);
  object_ = Ref<SceneObject>(object);
  // Rebinding starts clean, so a failed bind, or a kind that needs no component, does not keep the
  // component of the previous binding.
  component_.reset();
  custom_ = nullptr;
  // Stores the component when it exists, otherwise explains in `why` and fails, so a component
  // kind that bound successfully had a component at that moment.
  auto need = [&](Component* c, const char* what) {
    if (!c) {
      why = std::string("has no ") + what;
      return false;
    }
    component_ = Ref<Component>(c);
    return true;
  };
  switch (kind_) {
    case PropertyKind::LocalPosition:
    case PropertyKind::LocalRotation:
    case PropertyKind::LocalScale:
    case PropertyKind::Active:
      return true;
    case PropertyKind::CanvasGroupAlpha:
      return need(object.getComponent<CanvasGroup>(), "canvas group");
    case PropertyKind::RectPosition:
    case PropertyKind::RectSize:
      return need(object.getComponent<RectTransform>(), "rectangle (RectTransform)");
    case PropertyKind::GraphicColor:
      return need(object.getComponent<Graphic>(), "graphic (image or text)");
    case PropertyKind::MaterialColor: {
      MeshRenderer* r = object.getComponent<MeshRenderer>();
      // A renderer without a material counts as missing, because read() and write() call straight
      // through material().
      if (r && !r->material()) r = nullptr;
      return need(r, "mesh renderer with a material");
    }
    case PropertyKind::Custom: {
      custom_ = findCustomProperty(property.custom);
      float probe = 0;
      if (!custom_) {
        why = "names the unregistered custom property '" + property.custom + "'";
        return false;
      }
      // The trial read asks whether this particular object supports the property; its value is
      // thrown away. Both functions are tested first, so an accessor with only one of them is
      // refused before anything is called.
      if (!custom_->read || !custom_->write || !custom_->read(object, probe)) {
        why = "has nothing for the custom property '" + property.custom + "'";
        custom_ = nullptr;
        return false;
      }
      return true;
    }
  }
  return false;
}

// A component can be destroyed while its object lives on, so those kinds check both. The kinds
// listed here leave component_ empty after bind(); falling into the default would report them
// dead.
bool BoundProperty::alive() const {
  if (!object_) return false;
  switch (kind_) {
    case PropertyKind::LocalPosition:
    case PropertyKind::LocalRotation:
    case PropertyKind::LocalScale:
    case PropertyKind::Active:
    case PropertyKind::Custom:
      return true;
    default:
      return static_cast<bool>(component_);
  }
}

// `out` needs room for dimensions() floats.
void BoundProperty::read(float* out) const {
  SceneObject& o = *object_.get();
  Transform& t = o.transform();
  switch (kind_) {
    case PropertyKind::LocalPosition: {
      Vec3 p = t.localPosition();
      out[0] = p.x, out[1] = p.y, out[2] = p.z;
      break;
    }
    case PropertyKind::LocalScale: {
      Vec3 s = t.localScale();
      out[0] = s.x, out[1] = s.y, out[2] = s.z;
      break;
    }
    case PropertyKind::LocalRotation: {
      Quat q = t.localRotation();
      out[0] = q.x, out[1] = q.y, out[2] = q.z, out[3] = q.w;
      break;
    }
    case PropertyKind::Active:
      out[0] = o.activeSelf() ? 1.0f : 0.0f;
      break;
    case PropertyKind::CanvasGroupAlpha:
      // The static casts here and in write() hold because bind() sets kind_ and component_
      // together, with the component type that the kind calls for.
      out[0] = static_cast<CanvasGroup*>(component_.get())->alpha;
      break;
    case PropertyKind::RectPosition: {
      Vec2 p = static_cast<RectTransform*>(component_.get())->anchoredPosition;
      out[0] = p.x, out[1] = p.y;
      break;
    }
    case PropertyKind::RectSize: {
      Vec2 s = static_cast<RectTransform*>(component_.get())->sizeDelta;
      out[0] = s.x, out[1] = s.y;
      break;
    }
    case PropertyKind::GraphicColor: {
      Color c = static_cast<Graphic*>(component_.get())->color;
      out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = c.a;
      break;
    }
    case PropertyKind::MaterialColor: {
      Color c = static_cast<MeshRenderer*>(component_.get())->material()->color();
      out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = c.a;
      break;
    }
    case PropertyKind::Custom:
      // Gives the result a defined value in case the custom read leaves it untouched.
      out[0] = 0;
      custom_->read(o, out[0]);
      break;
  }
}

// Const because the binding itself stays the same; what changes is the scene object it refers to.
void BoundProperty::write(const float* v) const {
  SceneObject& o = *object_.get();
  Transform& t = o.transform();
  switch (kind_) {
    case PropertyKind::LocalPosition:
      t.setLocalPosition({v[0], v[1], v[2]});
      break;
    case PropertyKind::LocalScale:
      t.setLocalScale({v[0], v[1], v[2]});
      break;
    case PropertyKind::LocalRotation:
      // The order x, y, z, w mirrors read(). Changing it on one side alone would scramble the
      // rotation of a value read and written back.
      t.setLocalRotation({v[0], v[1], v[2], v[3]});
      break;
    case PropertyKind::Active:
      // A blend can deliver fractions for this flag: 0.4 switches the object off, while 0.5 and
      // above switch it on.
      o.setActive(v[0] >= 0.5f);
      break;
    case PropertyKind::CanvasGroupAlpha:
      static_cast<CanvasGroup*>(component_.get())->alpha = v[0];
      break;
    case PropertyKind::RectPosition:
      static_cast<RectTransform*>(component_.get())->anchoredPosition = {v[0], v[1]};
      break;
    case PropertyKind::RectSize:
      static_cast<RectTransform*>(component_.get())->sizeDelta = {v[0], v[1]};
      break;
    case PropertyKind::GraphicColor:
      static_cast<Graphic*>(component_.get())->color = {v[0], v[1], v[2], v[3]};
      break;
    case PropertyKind::MaterialColor:
      static_cast<MeshRenderer*>(component_.get())->material()->setColor({v[0], v[1], v[2], v[3]});
      break;
    case PropertyKind::Custom:
      custom_->write(o, v[0]);
      break;
  }
}

}  // namespace eng
