/*
 * Builds a black full-screen shade and an animator with two clips that fade it out and in. The
 * clips address the shade by the name "Shade" beneath the animator's object, so the child's name
 * and the track paths must stay the same.
 */
#include "engine/menu/ScreenFader.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

namespace eng::menu {

SceneObject& buildScreenFader(SceneObject& canvas, float fadeOutSeconds) {
  // The animator stays on an object that is always active; the black shade
  // beneath it is what switches on and off.
  RectTransform& root = ui::makeRect(canvas, kFaderName, {}, {});
  root.stretch();
  SceneObject& fader = root.sceneObject();
  Image& img = ui::makeImage(fader, "Shade", {}, {}, {0, 0, 0, 1});
  img.sceneObject().getComponent<RectTransform>()->stretch();
  img.sceneObject().addComponent<CanvasGroup>();

  auto out = std::make_shared<AnimationClip>("Fader Out", fadeOutSeconds);
  // With a length of 0 both alpha keys would fall on time 0, so the track is left out. The Active
  // track below then holds false from the start, and the shade does not show.
  if (fadeOutSeconds > 0)
    out->addTrack("Shade", PropertyKind::CanvasGroupAlpha, Interpolation::Smooth).key(0, 1.0f).key(fadeOutSeconds, 0.0f);
  out->addTrack("Shade", PropertyKind::Active, Interpolation::Step).key(0, fadeOutSeconds > 0).key(fadeOutSeconds, false);
  auto in = std::make_shared<AnimationClip>("Fader In", kFadeInSeconds);
  // The shade may have been switched off by "Fader Out", so it has to be turned on for the alpha
  // track to be seen.
  in->addTrack("Shade", PropertyKind::Active, Interpolation::Step).key(0, true);
  in->addTrack("Shade", PropertyKind::CanvasGroupAlpha, Interpolation::Smooth).key(0, 0.0f).key(kFadeInSeconds, 1.0f);

  auto controller = std::make_shared<AnimatorController>("Screen fader");
  auto& base = controller->addLayer("Base");
  base.addState("Fader Out", out);
  base.addState("Fader In", in);
  fader.addComponent<Animator>(controller);
  return fader;
}

}  // namespace eng::menu
