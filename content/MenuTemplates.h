#pragma once
// Object templates of the menus: the level list's button.
namespace content {

inline constexpr const char* kLevelItemTemplate = "LevelItem";

// Registers the menu templates in the game's library (once; later calls do nothing).
void registerMenuTemplates();

}  // namespace content
