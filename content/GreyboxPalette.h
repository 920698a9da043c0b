#pragma once
// The colours of the greybox templates, in one place so that a level can be
// tuned to read well: floors in greys and blues by room kind, walls dark,
// doors bright, pillars in slate, obstacles brown and orange, the entrance
// green, the exit red, room centres teal, decorations in their own hues.
#include "engine/math/Vec.h"

namespace content::greybox::palette {

using eng::Color;

// Floors
inline constexpr Color floorMain{0.44f, 0.54f, 0.70f, 1};
inline constexpr Color floorMainWorn{0.38f, 0.48f, 0.64f, 1};
inline constexpr Color floorStandard{0.62f, 0.62f, 0.60f, 1};
inline constexpr Color floorStandardWorn{0.55f, 0.55f, 0.53f, 1};
inline constexpr Color floorHallway{0.46f, 0.42f, 0.37f, 1};

// Walls (outer walls dark, internal walls a step lighter)
inline constexpr Color wallMain{0.17f, 0.20f, 0.28f, 1};
inline constexpr Color wallStandard{0.22f, 0.22f, 0.23f, 1};
inline constexpr Color wallHallway{0.25f, 0.21f, 0.18f, 1};
inline constexpr Color wallInternalMain{0.30f, 0.35f, 0.46f, 1};
inline constexpr Color wallInternalStandard{0.36f, 0.36f, 0.37f, 1};
inline constexpr Color banner{0.62f, 0.10f, 0.14f, 1};
inline constexpr Color crack{0.12f, 0.12f, 0.12f, 1};

// Doors
inline constexpr Color doorMain{1.00f, 0.80f, 0.10f, 1};
inline constexpr Color doorStandard{0.15f, 0.85f, 0.95f, 1};

// Pillars
inline constexpr Color pillarCorner{0.30f, 0.32f, 0.36f, 1};
inline constexpr Color pillarCornerInternal{0.95f, 0.55f, 0.15f, 1};
inline constexpr Color pillarMiddle{0.40f, 0.42f, 0.46f, 1};
inline constexpr Color pillarMiddleInternal{0.55f, 0.58f, 0.64f, 1};
inline constexpr Color pillarHallway{0.34f, 0.28f, 0.24f, 1};

// Obstacles
inline constexpr Color obstacleBlock{0.42f, 0.27f, 0.15f, 1};
inline constexpr Color obstacleRock{0.33f, 0.24f, 0.17f, 1};
inline constexpr Color obstacleCrate{0.90f, 0.50f, 0.16f, 1};
inline constexpr Color obstacleBarrel{0.80f, 0.36f, 0.10f, 1};

// The navigation surface's footprint plate
inline constexpr Color navMeshPlate{0.20f, 0.45f, 0.90f, 1};

// Entrance, exit, room centres and spawn points
inline constexpr Color entrance{0.20f, 0.78f, 0.28f, 1};
inline constexpr Color respawn{0.55f, 1.00f, 0.55f, 1};
inline constexpr Color exitPad{0.80f, 0.14f, 0.12f, 1};
inline constexpr Color exitGlow{1.00f, 0.20f, 0.15f, 1};
inline constexpr Color centreMain{0.12f, 0.60f, 0.58f, 1};
inline constexpr Color centreStandard{0.18f, 0.48f, 0.45f, 1};
inline constexpr Color spawnPoint{0.75f, 0.12f, 0.45f, 1};

// Decorations
inline constexpr Color torchBracket{0.18f, 0.16f, 0.14f, 1};
inline constexpr Color flame{1.00f, 0.62f, 0.20f, 1};
inline constexpr Color flameGlow{0.95f, 0.45f, 0.10f, 1};
inline constexpr Color rubble{0.50f, 0.46f, 0.40f, 1};
inline constexpr Color statue{0.90f, 0.89f, 0.84f, 1};
inline constexpr Color brazier{0.26f, 0.24f, 0.22f, 1};
inline constexpr Color puddle{0.16f, 0.28f, 0.46f, 1};
inline constexpr Color marker2D{0.98f, 0.90f, 0.25f, 1};

}  // namespace content::greybox::palette
