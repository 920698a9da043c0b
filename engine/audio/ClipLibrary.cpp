/*
 * Keeps clip pointers in a map keyed by each clip's own name and builds one process-wide library
 * on first use.
 */
#include "engine/audio/ClipLibrary.h"

#include <stdexcept>

#include "engine/audio/SynthClips.h"

namespace eng {

void ClipLibrary::add(AudioClipPtr clip) {
  if (!clip) throw std::invalid_argument("clip library: cannot add an empty clip");
  std::string name = clip->name();
  clips_[name] = std::move(clip);
}

AudioClipPtr ClipLibrary::get(const std::string& name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second;
}

std::vector<std::string> ClipLibrary::names() const {
  std::vector<std::string> out;
  for (auto& [name, clip] : clips_) out.push_back(name);
  return out;
}

ClipLibrary& clipLibrary() {
  // A function-local static is initialized once even if threads arrive together; the map has no
  // lock, so later adds must not overlap lookups.
  static ClipLibrary lib = [] {
    ClipLibrary l;
    for (auto& clip : synthesizeClips(kClipRate)) l.add(clip);
    return l;
  }();
  return lib;
}

}  // namespace eng
