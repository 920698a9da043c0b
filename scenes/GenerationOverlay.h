#pragma once
// The full-screen overlay the generated-level scenes show while a level is
// made: shown, blocking input, at full alpha with a progress text.
#include <string>

namespace eng {
class CanvasGroup;
class Text;
}  // namespace eng

// Activates the group's object, lets it block input and sets its alpha to 1
// (a missing group or label is passed over).
void showGenerationOverlay(eng::CanvasGroup* group, eng::Text* label, const std::string& text);
void setGenerationText(eng::Text* label, const std::string& text);
void hideGenerationOverlay(eng::CanvasGroup* group);

// The progress texts.
inline constexpr const char* kGeneratingLayout = "Generating Layout...";
inline constexpr const char* kGeneratingVisuals = "Generating Level Visuals...";
