#pragma once
// A full-screen fader: an object named "Fader" with an animation controller
// of two states over its black "Shade": "Fader Out" (the entry state: from
// black to clear in fadeOutSeconds, then the shade switches off so it
// catches no presses) and "Fader In" (the shade on at once, from clear to
// black in one second, catching every press meanwhile so nothing is
// clicked twice).
namespace eng {
class SceneObject;
}

namespace eng::menu {

inline constexpr const char* kFaderName = "Fader";
inline constexpr float kFadeInSeconds = 1.0f;

// Builds the fader as the last (front-most) child of a canvas's object.
// With fadeOutSeconds 0 the scene starts clear, with no fade.
SceneObject& buildScreenFader(SceneObject& canvas, float fadeOutSeconds = 0.5f);

}  // namespace eng::menu
