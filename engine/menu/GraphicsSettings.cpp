/*
 * Moves the display choices between three places: the settings store, an open window and the
 * options for a window yet to be opened. Reading checks each value on its own, so one bad entry
 * does not discard the others. Writing does no range check.
 */
#include "engine/menu/GraphicsSettings.h"

#include "engine/settings/SettingsStore.h"

namespace eng::menu {
namespace {

int side(const SettingsStore& s, const char* key, int fallback) {
  if (!s.hasKey(key)) return fallback;
  int v = s.getInt(key, fallback);
  // Both limits are inclusive: 320 is accepted, while 319 gives the fallback.
  return v >= kMinWindowSide && v <= kMaxWindowSide ? v : fallback;
}

bool flag(const SettingsStore& s, const char* key, bool fallback) {
  if (!s.hasKey(key)) return fallback;
  // -1 is neither 0 nor 1, so if getInt answers with its fallback, the caller's default is used.
  int v = s.getInt(key, -1);
  return v == 0 || v == 1 ? v == 1 : fallback;
}

}  // namespace

GraphicsSettings loadGraphicsSettings(const SettingsStore& store, const GraphicsSettings& defaults) {
  GraphicsSettings g;
  g.width = side(store, "graphicsWidth", defaults.width);
  g.height = side(store, "graphicsHeight", defaults.height);
  g.fullscreen = flag(store, "graphicsFullScreen", defaults.fullscreen);
  g.vsync = flag(store, "graphicsVsync", defaults.vsync);
  return g;
}

void storeGraphicsSettings(SettingsStore& store, const GraphicsSettings& g) {
  store.setInt("graphicsWidth", g.width);
  store.setInt("graphicsHeight", g.height);
  store.setInt("graphicsFullScreen", g.fullscreen ? 1 : 0);
  store.setInt("graphicsVsync", g.vsync ? 1 : 0);
}

GraphicsSettings currentGraphics(const Window& window) {
  return {window.width(), window.height(), window.fullscreen(), window.vsync()};
}

void applyGraphicsSettings(Window& window, const GraphicsSettings& g) {
  // Full screen is switched first, so that on leaving it the size is set on a window that is no
  // longer full screen. While full screen is chosen the size is left alone. Each setter is called
  // only for a value that differs.
  if (window.fullscreen() != g.fullscreen) window.setFullscreen(g.fullscreen);
  if (!g.fullscreen && (window.width() != g.width || window.height() != g.height)) window.setSize(g.width, g.height);
  if (window.vsync() != g.vsync) window.setVsync(g.vsync);
}

void applyStoredGraphics(const SettingsStore& store, WindowOptions& options) {
  // The incoming options act as the defaults, so a choice absent from the store leaves its option
  // unchanged.
  GraphicsSettings g = loadGraphicsSettings(store, {options.width, options.height, options.fullscreen, options.vsync});
  options.width = g.width;
  options.height = g.height;
  options.fullscreen = g.fullscreen;
  options.vsync = g.vsync;
}

}  // namespace eng::menu
