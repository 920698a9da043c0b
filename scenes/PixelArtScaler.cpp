/*
 * Reads the main camera's size, rounds the pixels per unit it implies and writes back the size
 * that gives exactly that number.
 */
#include "scenes/PixelArtScaler.h"

#include "engine/core/Engine.h"
#include "engine/math/Rounding.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

namespace {
// The height of the screen the main camera draws to, in pixels.
int screenHeight(const eng::Camera& camera) {
  if (const auto* render = eng::engine().system<eng::RenderSystem>()) return render->targetHeight();
  return camera.pixelHeight();
}
}  // namespace

float PixelArtScaler::snappedSize(int screenHeight, float size) {
  const float h = static_cast<float>(screenHeight);
  // With 1080 pixels and size 7, 1080 / 14 = 77.14 rounds to 77, and the size becomes 1080 / 77 /
  // 2 = 7.013.
  const int ppu = eng::roundToInt(h / (2.0f * size));
  // Also keeps the division below from dividing by zero.
  if (ppu < 1) return size;
  return h / static_cast<float>(ppu) * 0.5f;
}

void PixelArtScaler::start() {
  eng::Camera* camera = eng::Camera::main();
  if (!camera) return;
  camera->orthographicSize = snappedSize(screenHeight(*camera), camera->orthographicSize);
}
