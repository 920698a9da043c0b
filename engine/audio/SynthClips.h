#pragma once
// The game's sounds, synthesized in code at start-up so that the game ships no
// binary assets. Every clip is deterministic: its noise comes from a private
// generator with a fixed seed, so the same rate gives the same samples.
#include <vector>

#include "engine/audio/AudioClip.h"

namespace eng {

inline constexpr int kClipRate = 48000;

// Names of the synthesized clips in the clip library.
namespace clipnames {
inline constexpr const char* click = "click";
inline constexpr const char* menuTheme = "menuTheme";  // stereo, loops seamlessly
inline constexpr const char* shot = "shot";
inline constexpr const char* footstep = "footstep";
inline constexpr const char* lever = "lever";
inline constexpr const char* spikes = "spikes";
inline constexpr const char* coin = "coin";
inline constexpr const char* ambience = "ambience";  // stereo, loops seamlessly
}  // namespace clipnames

AudioClipPtr synthClick(int sampleRate = kClipRate);
AudioClipPtr synthMenuTheme(int sampleRate = kClipRate);
AudioClipPtr synthShot(int sampleRate = kClipRate);
AudioClipPtr synthFootstep(int sampleRate = kClipRate);
AudioClipPtr synthLever(int sampleRate = kClipRate);
AudioClipPtr synthSpikes(int sampleRate = kClipRate);
AudioClipPtr synthCoin(int sampleRate = kClipRate);
AudioClipPtr synthAmbience(int sampleRate = kClipRate);

// All of the above, in the order listed.
std::vector<AudioClipPtr> synthesizeClips(int sampleRate = kClipRate);

}  // namespace eng
