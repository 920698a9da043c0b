#pragma once
// Clips by name. The game's library (clipLibrary()) holds the synthesized
// clips of SynthClips.h, made the first time it is asked for; more clips can
// be added under new names.
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace eng {

class ClipLibrary {
 public:
  // Adds the clip under its own name, replacing a clip of the same name.
  void add(AudioClipPtr clip);
  // nullptr for an unknown name.
  AudioClipPtr get(const std::string& name) const;
  bool has(const std::string& name) const { return clips_.count(name) != 0; }
  std::vector<std::string> names() const;

 private:
  std::map<std::string, AudioClipPtr> clips_;
};

// The game's clip library, filled with the synthesized clips at 48000 Hz.
ClipLibrary& clipLibrary();

}  // namespace eng
