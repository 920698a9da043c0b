/*
 * Plays named sounds through one AudioSource per entry, under a single registered manager.
 * onAttach claims the registration, awake settles which manager stays and gives its entries their
 * sources, and onDestroy releases the registration. Play draws fresh variance and pushes the
 * entry's settings to its source before starting it, while setVolume overwrites the base volume
 * that later plays scale.
 */
#include "engine/audio/SoundManager.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/ClipLibrary.h"
#include "engine/audio/SynthClips.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

// Dropping the sign keeps the bounds of the later range(-rv, rv) draw in order, and a NaN or
// infinite variance counts as none.
float spread(float v) { return std::isfinite(v) ? std::fabs(v) : 0.0f; }

}  // namespace

bool SoundManager::exists() {
  SoundManager* m = instance.get();
  return m && !m->destroyRequested() && !m->sceneObject().destroyRequested();
}

void SoundManager::onAttach() {
  if (!exists()) instance = this;
}

void SoundManager::awake() {
  if (instance.get() != this) {
    if (exists()) {
      sceneObject().engine().destroy(&sceneObject());
      // Returning here leaves the duplicate without sources and without the persistence granted
      // below.
      return;
    }
    instance = this;  // the registered one went away before this one woke
  }
  sceneObject().engine().dontDestroyOnLoad(sceneObject());
  for (Sound& s : sounds) ensureSource(s);
}

void SoundManager::onDestroy() {
  // A duplicate being destroyed must not clear the registration of the manager that stays.
  if (instance.get() == this) instance.reset();
}

void SoundManager::ensureSource(Sound& s) {
  // Play and setVolume call this too, so entries added after awake get a source on first use.
  if (s.source) return;
  AudioSource& src = sceneObject().addComponent<AudioSource>();
  src.setClip(s.clip);
  src.setVolume(s.volume);
  src.setPitch(s.pitch);
  src.setLoop(s.loop);
  s.source = Ref<AudioSource>(src);
}

Sound* SoundManager::find(const std::string& name) {
  // The first of several equal names wins; the returned pointer goes stale if the vector
  // reallocates.
  auto it = std::find_if(sounds.begin(), sounds.end(), [&](const Sound& s) { return s.name == name; });
  return it == sounds.end() ? nullptr : &*it;
}

void SoundManager::Play(const std::string& name) {
  Sound* s = find(name);
  if (!s) {
    logLine("Sound manager: no sound named '" + name + "'");
    return;
  }
  ensureSource(*s);
  // Both factors are always drawn, so the private generator's sequence does
  // not depend on which entries have a variance.
  float rv = spread(s->randomVolume) / 2, rp = spread(s->randomPitch) / 2;
  // A randomVolume of 0.2 gives rv = 0.1 and a factor from 0.9 to 1.1; it scales the stored base,
  // so variance never builds up over repeated plays.
  float volumeFactor = 1 + variance_.range(-rv, rv);
  float pitchFactor = 1 + variance_.range(-rp, rp);
  AudioSource& src = *s->source;
  src.setClip(s->clip);
  src.setLoop(s->loop);
  src.setVolume(s->volume * volumeFactor);
  src.setPitch(s->pitch * pitchFactor);
  src.play();
}

void SoundManager::Stop(const std::string& name) {
  if (Sound* s = find(name); s && s->source) s->source->stop();
}

void SoundManager::setVolume(float v) {
  // NaN is handled apart because clamp would let it through.
  v = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
  for (Sound& s : sounds) {
    ensureSource(s);
    s.source->setVolume(v);
    s.volume = v;
  }
}

void registerSoundManagerTemplate(TemplateLibrary& library) {
  library.add(kSoundManagerTemplate, [](SceneObject& root) {
    ClipLibrary& clips = clipLibrary();
    auto& m = root.addComponent<SoundManager>();
    auto entry = [&](const char* name, const char* clip, float volume, float rv, float rp, bool loop = false) {
      Sound s;
      s.name = name;
      s.clip = clips.get(clip);
      s.volume = volume;
      s.randomVolume = rv;
      s.randomPitch = rp;
      s.loop = loop;
      m.sounds.push_back(std::move(s));
    };
    namespace sn = soundnames;
    namespace cn = clipnames;
    entry(sn::Click, cn::click, 1.0f, 0.1f, 0.1f);
    entry(sn::MenuTheme, cn::menuTheme, 0.6f, 0.0f, 0.0f, true);
    entry(sn::Shot, cn::shot, 0.9f, 0.1f, 0.15f);
    entry(sn::Footstep, cn::footstep, 0.7f, 0.2f, 0.2f);
    entry(sn::Lever, cn::lever, 1.0f, 0.0f, 0.05f);
    entry(sn::Spikes, cn::spikes, 1.0f, 0.0f, 0.05f);
    entry(sn::Coin, cn::coin, 0.8f, 0.1f, 0.1f);
    entry(sn::Ambience, cn::ambience, 0.5f, 0.0f, 0.0f, true);
  });
}

}  // namespace eng
