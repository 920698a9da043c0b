#pragma once
// The virtual-axis manager: named axes that on-screen sticks (or scripts)
// feed. A script reads an axis through InputSystem::virtualAxis(name):
//
//   - while a feeder holds the virtual axis (a stick is being touched, or
//     setAxis was called and releaseAxis not yet), its value replaces the
//     physical axis of the same name;
//   - otherwise the physical axis of that name is read (keyboard, mouse,
//     gamepad), so a desktop player steers the same scripts without sticks.
//
// Replacing rather than adding keeps "Mouse X" sane when the mouse itself
// drags the aim stick: the drag's mouse movement is not counted twice.
#include <string>
#include <string_view>
#include <unordered_map>

namespace eng {

class VirtualInput {
 public:
  // A feeder takes hold of an axis when it is pressed and lets go with
  // releaseAxis; several feeders may hold one name, the latest value wins.
  void holdAxis(std::string_view name);
  // Sets the value; an axis nobody holds is taken hold of once (the simple
  // way for a script: setAxis ... releaseAxis).
  void setAxis(std::string_view name, float value);
  // One holder lets go; once none is left the physical axis shows through.
  void releaseAxis(std::string_view name);

  // True while some feeder holds the axis.
  bool held(std::string_view name) const;
  // The held value, or 0.
  float value(std::string_view name) const;
  void clear() { axes_.clear(); }

 private:
  struct Axis {
    float value = 0;
    int holders = 0;
  };
  std::unordered_map<std::string, Axis> axes_;
};

}  // namespace eng
