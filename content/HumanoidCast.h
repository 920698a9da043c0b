#pragma once
// The game's greybox characters made from the humanoid: the eight soldiers
// (by the names the character choice stores), the enemy robot and the five
// characters of the weapon preview, and their object templates:
//   "Soldier_<name>" (gunner, engineer, flammer, infantry, medic, officer,
//   scout, sniper), "Robot", and "Preview_Axe", "Preview_Spear",
//   "Preview_Spear_Shield", "Preview_Sword_Shield", "Preview_Weaponless".
#include <string>
#include <vector>

#include "content/Humanoid.h"

namespace content {

// The eight soldiers in the order of the character choice.
const std::vector<HumanoidDescription>& soldierDescriptions();
// nullptr for a name that is not one of the eight.
const HumanoidDescription* findSoldier(const std::string& name);
const HumanoidDescription& robotDescription();

struct PreviewCharacter {
  std::string name;  // Axe, Spear, Spear_Shield, Sword_Shield, Weaponless
  HumanoidDescription description;
};
const std::vector<PreviewCharacter>& previewCharacters();

// Builds a soldier into `root`; false (and nothing built) for an unknown name.
bool buildSoldier(eng::SceneObject& root, const std::string& name);

// Registers the templates above in eng::templates(); again does nothing.
void registerCharacterTemplates();

}  // namespace content
