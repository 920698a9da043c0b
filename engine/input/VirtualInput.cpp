/*
 * Keeps a value and a holder count per axis name; an entry lasts while somebody holds the axis, so
 * being in the map is what held reports.
 */
#include "engine/input/VirtualInput.h"

namespace eng {

void VirtualInput::holdAxis(std::string_view name) {
  auto it = axes_.find(std::string(name));
  if (it == axes_.end()) it = axes_.emplace(std::string(name), Axis{}).first;
  ++it->second.holders;
}

void VirtualInput::setAxis(std::string_view name, float value) {
  auto it = axes_.find(std::string(name));
  if (it == axes_.end()) it = axes_.emplace(std::string(name), Axis{}).first;
  it->second.value = value;
  // Counts a bare setAxis as one hold, however often it is repeated, so one releaseAxis ends it.
  if (it->second.holders == 0) it->second.holders = 1;
}

void VirtualInput::releaseAxis(std::string_view name) {
  auto it = axes_.find(std::string(name));
  if (it == axes_.end()) return;
  if (--it->second.holders <= 0) axes_.erase(it);
}

bool VirtualInput::held(std::string_view name) const { return axes_.count(std::string(name)) != 0; }

float VirtualInput::value(std::string_view name) const {
  auto it = axes_.find(std::string(name));
  return it == axes_.end() ? 0.0f : it->second.value;
}

}  // namespace eng
