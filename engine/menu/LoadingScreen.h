#pragma once
// The loading scene's controller. When it starts it reads and deletes
// "sceneToLoad" ("MainMenu" when empty or absent), shows the picture of the
// first SceneSpecificLoading entry for that scene (else its own pictures, in
// turn), and loads the scene in the background with activation held back
// while a progress bar fills. Once the load is ready it plays "Fader In" on
// the animation controller of the object named "Fader", and switchDelay
// seconds later lets the loaded scene replace this one.
//
// A scene that is not in the build list is refused with a log line and the
// main menu is loaded instead, so the player is never left on this screen.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace eng {
class Engine;
}

namespace eng::menu {

// The picture to show while one scene loads.
struct SceneSpecificLoading {
  std::string sceneName;
  SpritePtr loadingImage;
};

inline constexpr const char* kMainMenuScene = "MainMenu";

class LoadingScreen : public Behaviour {
 public:
  std::vector<SceneSpecificLoading> loadingScreens;
  std::vector<SpritePtr> ownPictures;  // shown in turn when no entry matches
  float pictureSeconds = 3;
  Ref<Image> picture;
  Ref<Image> progressBar;  // a Filled image
  Ref<Text> progressText;
  Ref<Text> sceneText;
  std::string faderName = "Fader";
  float switchDelay = 1.0f;

  void start() override;
  void update() override;

  const std::string& sceneToLoad() const { return scene_; }
  const AsyncOperation* operation() const { return op_.get(); }
  bool fading() const { return fading_; }

 private:
  std::string scene_;
  std::shared_ptr<AsyncOperation> op_;
  bool fading_ = false;
  bool matched_ = false;
  float pictureTime_ = 0;
  std::size_t pictureIndex_ = 0;
};

// The loading scene's objects: a camera, a canvas with the picture, the
// scene's name, the progress bar and a full-screen "Fader" with the states
// "Fader In" (to black) and, on entry, "Fader Out" (from black).
LoadingScreen& buildLoadingScene(Engine& engine);

}  // namespace eng::menu
