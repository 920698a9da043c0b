#pragma once
// Writing a theme as JSON in the format loadTheme reads. Everything is written
// into one file: the custom tile tags and their patterns inline, every field
// of every node under its own name, so loading the text gives back an equal
// theme.
#include <string>

#include "dressing/LevelTheme.h"

std::string writeTheme(const LevelTheme& theme);
