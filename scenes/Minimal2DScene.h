#pragma once
// The top-down preview's scene controller, on the camera's object beside
// its SmoothFollow2D. When it starts it generates a level with the
// registered level manager, showing the overlay with its progress text
// meanwhile; when the level is dressed it puts the character (made from its
// template at the first level, reused afterwards) on the entrance, points
// the camera's follower at it and hides the overlay.
//
// LayoutGenerationComplete and LevelGenerated are meant to be wired to the
// level manager's onLevelLayoutComplete and onLevelGenerationComplete.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace eng {
class CanvasGroup;
class Text;
}  // namespace eng

class Minimal2DScene : public eng::Behaviour {
 public:
  eng::Ref<eng::CanvasGroup> canvasGroup;
  eng::Ref<eng::Text> text_LevelGenerationInfo;
  std::string characterPrefab;  // object template of the character

  void start() override;

  // Shows the overlay and starts a new level from a fresh seed.
  void GenerateNewLevel();
  void LayoutGenerationComplete();
  void LevelGenerated();

  eng::SceneObject* character() const { return activeCharacter.get(); }

 private:
  eng::Ref<eng::SceneObject> activeCharacter;
};
