/*
 * Keeps one table of 32 layer names, filled with the engine's own on first use, and turns names
 * into layer numbers and masks. Lookups, renaming and masks all go through that table, where
 * setLayerName keeps non-empty names unique.
 */
#include "engine/physics/Layers.h"

#include <array>

#include "engine/core/Log.h"

namespace eng::layers {
namespace {

std::array<std::string, 32>& names() {
  static std::array<std::string, 32> n = [] {
    std::array<std::string, 32> a;
    a[Default] = "Default";
    a[TransparentFX] = "TransparentFX";
    a[IgnoreRaycast] = "Ignore Raycast";
    a[Water] = "Water";
    a[UI] = "UI";
    return a;
  }();
  return n;
}

constexpr int kFirstUserLayer = 6;

}  // namespace

int nameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so without this an empty name would match the first of
  // them, layer 3.
  if (name.empty()) return -1;
  for (int i = 0; i < 32; ++i)
    if (names()[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

std::string layerToName(int layer) {
  return layer >= 0 && layer < 32 ? names()[static_cast<std::size_t>(layer)] : std::string();
}

bool setLayerName(int layer, std::string name) {
  if (layer < kFirstUserLayer || layer > 31) {
    logLine("Layer " + std::to_string(layer) + " cannot be named '" + name + "': only layers 6 to 31 take names");
    return false;
  }
  // An empty name is found nowhere and so clears the layer's name; giving a layer its present name
  // again also passes.
  const int taken = nameToLayer(name);
  if (taken >= 0 && taken != layer) {
    logLine("Layer name '" + name + "' is already layer " + std::to_string(taken));
    return false;
  }
  names()[static_cast<std::size_t>(layer)] = std::move(name);
  return true;
}

LayerMask mask(std::initializer_list<std::string_view> list) {
  LayerMask m = 0;
  for (std::string_view n : list) m |= maskOf(nameToLayer(n));
  return m;
}

}  // namespace eng::layers
