/*
 * Looks a hovered name up in a fixed table and sets the help line and options panel from the
 * matching row. Init gives the same result as hovering "Resume".
 */
#include "frontend/PauseMenuOptions.h"

namespace {

struct Item {
  const char* name;
  const char* help;
  bool showsOptions;
};

// Matched exactly, case included.
constexpr Item kItems[] = {
    {"Resume", "Resumes the Game.", false},
    {"Options", "Change graphics Options.", true},
    {"Main Menu", "Go back to Main Menu.", false},
    {"Load Game", "Load previously Saved Game.", false},
};

}  // namespace

void PauseMenuOptions::Init() {
  SelectedItemText->setText("Resume");
  SelectedItemInfoText->setText("Resumes the Game.");
  OptionsContainer->setActive(false);
}

void PauseMenuOptions::OnHoverTextChange(const std::optional<std::string>& name) {
  SelectedItemText->setText(name.value_or(std::string{}));
  if (!name) return;
  // A name outside the table changes the caption alone; help text and panel stay as they were.
  for (const Item& item : kItems)
    if (*name == item.name) {
      SelectedItemInfoText->setText(item.help);
      OptionsContainer->setActive(item.showsOptions);
      return;
    }
}
