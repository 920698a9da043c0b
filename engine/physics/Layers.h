#pragma once
// Physics layers: every scene object sits on one of 32 layers (its layer()).
// A layer mask has bit i set for layer i. Raycasts take a mask; the physics
// world's layer collision matrix says which layers touch each other.
//
// Layers 0 to 5 are named by the engine; the game names the others it uses.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace eng {

using LayerMask = std::uint32_t;

namespace layers {

constexpr int Default = 0;
constexpr int TransparentFX = 1;
constexpr int IgnoreRaycast = 2;  // skipped by raycasts with the default mask
constexpr int Water = 4;
constexpr int UI = 5;

constexpr LayerMask everything = 0xFFFFFFFFu;
// What a raycast tests unless told otherwise: every layer but IgnoreRaycast.
constexpr LayerMask defaultRaycastLayers = everything & ~(1u << IgnoreRaycast);

constexpr LayerMask maskOf(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }

// The layer of a name, or -1 when no layer has it.
int nameToLayer(std::string_view name);
// The name of a layer ("" when it has none).
std::string layerToName(int layer);
// Names a layer (6 to 31); the engine's own names stay. False when refused.
bool setLayerName(int layer, std::string name);
// The mask of the named layers; unknown names add nothing.
LayerMask mask(std::initializer_list<std::string_view> names);

}  // namespace layers
}  // namespace eng
