#pragma once
// The pause menu's two caption lines: the name of the item pointed at or
// selected, and a one-line help text for it; the options sub-panel shows only
// while "Options" is the highlighted item. The pause menu calls Init each
// time it opens; each item calls OnHoverTextChange with its own name.
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

class PauseMenuOptions : public eng::Behaviour {
 public:
  eng::Ref<eng::Text> SelectedItemText;
  eng::Ref<eng::Text> SelectedItemInfoText;
  eng::Ref<eng::SceneObject> OptionsContainer;

  void Init();
  // nullopt stands for no name at all: the caption is cleared and nothing else changes.
  void OnHoverTextChange(const std::optional<std::string>& name);
};
