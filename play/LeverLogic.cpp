/*
 * Runs a lever that works once, passing control through canActivate. Trigger steps set or clear
 * that flag along with the prompt, and lateUpdate reads it when E is released. Once finish is set,
 * trigger steps can only hide the prompt.
 */
#include "play/LeverLogic.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/menu/PauseMenu.h"
#include "engine/render/MeshRenderer.h"

void LeverLogic::awake() {
  eng::SceneObject* p = sceneObject().engine().findWithTag("Player");
  Player = p ? &p->transform() : nullptr;
  canActivate = false;
}

void LeverLogic::lateUpdate() {
  // E pulls the lever only in play, not while the game stands paused.
  if (!canActivate || eng::menu::pauseMenuOpen(sceneObject().engine())) return;
  const auto* input = sceneObject().engine().system<eng::InputSystem>();
  if (input && input->keyUp(eng::Key::E)) Activate();
}

void LeverLogic::onTriggerStay(eng::Collider&) {
  // Strictly closer: with Distance at 3, a player 2.9 away gets the prompt and one at exactly 3
  // doesn't. Without a player the prompt stays hidden.
  if (Player && eng::distance(Player->position(), transform().position()) < Distance && !finish)
    Show();
  else
    Hide();
}

void LeverLogic::onTriggerExit(eng::Collider&) { Hide(); }

void LeverLogic::Activate() {
  if (!canActivate) return;
  // Nothing here clears this again, so later trigger steps take the Hide branch even with the
  // player close.
  finish = true;
  if (LeverAnimator) LeverAnimator->setTrigger("ActivateLever");
  if (StatueAnimatorToEnable) StatueAnimatorToEnable->setTrigger("ActivateStatue");
  if (auto* audio = sceneObject().getComponent<eng::AudioSource>()) audio->play();
  Hide();
}

void LeverLogic::Show() {
  setPromptVisible(true);
  canActivate = true;
}

void LeverLogic::Hide() {
  setPromptVisible(false);
  canActivate = false;
}

void LeverLogic::setPromptVisible(bool on) {
  if (!PopUp) return;
  if (auto* r = PopUp->getComponent<eng::MeshRenderer>()) r->setEnabled(on);
}
