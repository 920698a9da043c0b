#pragma once
// The display choices of the graphics panel, kept in the settings store:
//   "graphicsWidth", "graphicsHeight" (int, window size in screen units),
//   "graphicsFullScreen", "graphicsVsync" (int, 0 or 1).
// Values a hand-edited file may hold out of range read as the defaults.
#include "engine/render/Window.h"

namespace eng {
class SettingsStore;
}

namespace eng::menu {

struct GraphicsSettings {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
  bool operator==(const GraphicsSettings&) const = default;
};

inline constexpr int kMinWindowSide = 320;
inline constexpr int kMaxWindowSide = 16384;

// The stored choices; each one that is absent or out of range is taken from `defaults`.
GraphicsSettings loadGraphicsSettings(const SettingsStore& store, const GraphicsSettings& defaults = {});
void storeGraphicsSettings(SettingsStore& store, const GraphicsSettings& g);
// What the window shows now.
GraphicsSettings currentGraphics(const Window& window);
void applyGraphicsSettings(Window& window, const GraphicsSettings& g);
// Start-up: the stored choices into the options a window is opened with.
void applyStoredGraphics(const SettingsStore& store, WindowOptions& options);

}  // namespace eng::menu
