/*
 * Switches the overlay on and off and changes its text, each part working without the other.
 */
#include "scenes/GenerationOverlay.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

void showGenerationOverlay(eng::CanvasGroup* group, eng::Text* label, const std::string& text) {
  if (group) {
    group->sceneObject().setActive(true);
    group->blocksRaycasts = true;
    group->alpha = 1;
  }
  setGenerationText(label, text);
}

void setGenerationText(eng::Text* label, const std::string& text) {
  if (label) label->setText(text);
}

void hideGenerationOverlay(eng::CanvasGroup* group) {
  // Alpha and blocksRaycasts keep their values here; showGenerationOverlay sets them again on the
  // next showing.
  if (group) group->sceneObject().setActive(false);
}
