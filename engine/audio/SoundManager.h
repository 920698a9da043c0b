#pragma once
// The sound manager: one persistent object holding the game's named sounds.
// Each entry (Sound) has a clip, a base volume and pitch with a random
// variance, and its own AudioSource on the manager's object. Scripts test for
// the instance (SoundManager::exists()), play a sound by name (Play), and the
// sound settings set every entry's volume.
//
// The first manager to be created registers itself in `instance` and is kept
// across scene loads; a manager created while another one lives destroys its
// own object when it wakes. The registration happens as soon as the component
// is added, so a manager built from the template inside a scene build is the
// instance at once, before the build's scripts wake.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"

namespace eng {

struct Sound {
  std::string name;
  AudioClipPtr clip;
  float volume = 1;  // base volume, [0, 1]
  float pitch = 1;   // base pitch
  // Spread of each play: the volume is scaled by a factor drawn from
  // [1 - randomVolume / 2, 1 + randomVolume / 2], the pitch likewise.
  float randomVolume = 0;
  float randomPitch = 0;
  bool loop = false;
  Ref<AudioSource> source;  // made on the manager's object when it wakes
};

class SoundManager : public Behaviour {
 public:
  // The registered manager (null when there is none).
  inline static Ref<SoundManager> instance;
  // True while a registered manager lives and is not being destroyed.
  static bool exists();

  std::vector<Sound> sounds;

  // Plays the named entry on its source with the entry's variance applied.
  // An unknown name plays nothing (with a log line).
  void Play(const std::string& name);
  // Stops the named entry's source (a looping sound, for instance).
  void Stop(const std::string& name);
  // The entry of that name, or nullptr.
  Sound* find(const std::string& name);
  // Sets every entry's source volume and base volume to `v` (sound settings).
  void setVolume(float v);

  void awake() override;
  void onDestroy() override;

 protected:
  void onAttach() override;

 private:
  void ensureSource(Sound& s);
  // Variance draws come from this private generator, never from the global
  // one: the level generator reproduces a level from a seed by the exact
  // order of its draws from the global generator, and a click or footstep
  // played while a level is being built must not shift that order.
  Random variance_{0x50D5};
};

// Name of the sound manager's object template.
inline constexpr const char* kSoundManagerTemplate = "SoundManager";

// Names of the entries of the sound manager made by the template.
namespace soundnames {
inline constexpr const char* Click = "Click";
inline constexpr const char* MenuTheme = "MenuTheme";
inline constexpr const char* Shot = "Shot";
inline constexpr const char* Footstep = "Footstep";
inline constexpr const char* Lever = "Lever";
inline constexpr const char* Spikes = "Spikes";
inline constexpr const char* Coin = "Coin";
inline constexpr const char* Ambience = "Ambience";
}  // namespace soundnames

// Registers the "SoundManager" template: an object with a SoundManager whose
// entries play the synthesized clips (the names above).
void registerSoundManagerTemplate(TemplateLibrary& library = templates());

}  // namespace eng
