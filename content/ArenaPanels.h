#pragma once
// The arena's screens: the heads-up lines and the rating bar, the
// level-complete panel (the score counting up with its sound, four stars,
// the way on to the next level and to the menu) and the defeat panel.
#include <string>

namespace eng {
class AudioSource;
class Button;
class SceneObject;
class Slider;
class Text;
}  // namespace eng

class score;

namespace content {

struct ArenaHudParts {
  eng::Text* level = nullptr;
  eng::Text* wave = nullptr;
  eng::Text* coins = nullptr;
  eng::Text* health = nullptr;
  eng::Slider* rating = nullptr;  // the score's source, 0 to 10
  eng::AudioSource* chime = nullptr;
};
ArenaHudParts buildArenaHud(eng::SceneObject& canvas);

struct LevelCompleteParts {
  eng::SceneObject* panel = nullptr;  // inactive until the level is finished
  eng::Text* title = nullptr;
  score* tally = nullptr;
  eng::Text* summary = nullptr;
  eng::Button* next = nullptr;
  eng::Button* menu = nullptr;
};
// `title` heads the panel; the score's slider is the HUD's rating bar.
LevelCompleteParts buildLevelCompletePanel(eng::SceneObject& canvas, const std::string& title, eng::Slider& rating);

struct DefeatParts {
  eng::SceneObject* panel = nullptr;  // inactive until the player is down
  eng::Button* retry = nullptr;
  eng::Button* menu = nullptr;
};
DefeatParts buildDefeatPanel(eng::SceneObject& canvas);

}  // namespace content
