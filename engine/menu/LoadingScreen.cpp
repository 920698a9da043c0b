/*
 * Loads the scene named in the settings store in the background while showing a picture and
 * progress. start() takes the name, begins the load with activation held back and picks the
 * picture. update() then moves the bar and, once the load is ready, starts the fade and schedules
 * the "activate" call that lets the new scene in. The builder assembles the scene's objects and
 * hands the widgets to the component.
 */
#include "engine/menu/LoadingScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/menu/MenuWidgets.h"
#include "engine/menu/ScreenFader.h"
#include "engine/render/Camera.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

namespace eng::menu {

void LoadingScreen::start() {
  // update() invokes this call by name, so both strings must stay the same.
  registerCall("activate", [this] {
    if (op_) op_->allowSceneActivation = true;
  });
  SettingsStore& store = settings();
  scene_ = store.getString("sceneToLoad");
  if (scene_.empty()) scene_ = kMainMenuScene;
  // The request is used up once read, so a later visit without a new one goes to the main menu.
  store.deleteKey("sceneToLoad");

  SceneManager& scenes = sceneObject().engine().scenes();
  op_ = scenes.loadSceneAsync(scene_);
  // A scene that can't be loaded is replaced by the main menu, unless that was the one that
  // failed. If no load starts at all, op_ stays null, progress shows 0 % and no switch follows.
  if (!op_ && scene_ != kMainMenuScene) {
    logLine("Loading screen: going to '" + std::string(kMainMenuScene) + "' instead");
    scene_ = kMainMenuScene;
    op_ = scenes.loadSceneAsync(scene_);
  }
  if (op_) op_->allowSceneActivation = false;

  // Searched after the fallback, so the picture belongs to the scene that is really being loaded.
  auto it = std::find_if(loadingScreens.begin(), loadingScreens.end(),
                         [&](const SceneSpecificLoading& e) { return e.sceneName == scene_; });
  matched_ = it != loadingScreens.end();
  if (Image* img = picture.get()) {
    if (matched_)
      img->sprite = it->loadingImage;
    else if (!ownPictures.empty())
      img->sprite = ownPictures.front();
  }
  if (Text* t = sceneText.get()) t->setText(scene_);
  // Sets the bar and percentage at once instead of leaving the builder's empty values until the
  // next update.
  update();
}

void LoadingScreen::update() {
  // With activation held back, 0.9 counts as fully loaded, so progress is rescaled: 0.45 shows as
  // 50 % and 0.9 as 100 %.
  const float progress = op_ ? std::min(1.0f, op_->progress() / 0.9f) : 0.0f;
  if (Image* bar = progressBar.get()) bar->fillAmount = progress;
  if (Text* t = progressText.get()) t->setText(std::to_string(static_cast<int>(std::lround(progress * 100))) + " %");

  // Pictures rotate only when the scene has no entry of its own and there are at least two.
  // Unscaled time keeps them changing even if game time is stopped.
  if (!matched_ && ownPictures.size() > 1) {
    pictureTime_ += sceneObject().engine().time().unscaledDelta;
    if (pictureTime_ >= pictureSeconds) {
      pictureTime_ = 0;
      pictureIndex_ = (pictureIndex_ + 1) % ownPictures.size();
      if (Image* img = picture.get()) img->sprite = ownPictures[pictureIndex_];
    }
  }

  // fading_ makes this happen once; without it each later update would restart the animation and
  // schedule another activation.
  if (!fading_ && op_ && op_->progress() >= 0.9f) {
    fading_ = true;
    if (SceneObject* fader = sceneObject().engine().find(faderName))
      if (Animator* a = fader->getComponent<Animator>()) a->play("Fader In");
    // Scheduled even when no fader is found, so a missing fader costs the effect but not the scene
    // change.
    invoke("activate", switchDelay);
  }
}

LoadingScreen& buildLoadingScene(Engine& engine) {
  auto& camObj = engine.createObject("Main Camera");
  camObj.setTag("MainCamera");
  auto& cam = camObj.addComponent<Camera>();
  cam.backgroundColor = {0.06f, 0.07f, 0.10f, 1};

  Canvas& canvas = ui::makeCanvas(engine, "Loading", {800, 600}, 0.5f);
  SceneObject& root = canvas.sceneObject();
  LoadingScreen& screen = root.addComponent<LoadingScreen>();
  Image& frame = ui::makeImage(root, "Frame", {0, 50}, {500, 290}, style::panel);
  frame.cornerRadius = 8;
  // The picture is 20 units smaller than its frame each way, leaving a border of 10 on every side.
  Image& pic = ui::makeImage(frame.sceneObject(), "Picture", {}, {480, 270}, {1, 1, 1, 1});
  screen.picture = &pic;
  screen.sceneText = &label(root, "Scene", "", {0, -135}, {500, 34}, 24);
  screen.sceneText->bold = true;
  label(root, "Caption", "Loading", {0, -170}, {500, 26}, 16).color = style::dim;
  ui::makeImage(root, "Track", {0, -205}, {500, 12}, {0.2f, 0.22f, 0.28f, 1}).cornerRadius = 6;
  // Same place and size as the track, so the unfilled part of the bar shows the track.
  Image& bar = ui::makeImage(root, "Progress", {0, -205}, {500, 12}, style::accent);
  bar.type = Image::Type::Filled;
  bar.fillAmount = 0;
  bar.cornerRadius = 6;
  screen.progressBar = &bar;
  screen.progressText = &label(root, "Percent", "", {0, -232}, {200, 24}, 14);
  buildScreenFader(root, 0);
  return screen;
}

}  // namespace eng::menu
