// The 3D greybox templates. Sizes are for tile size 12 and walls 4 high.
#include "content/GreyboxKit.h"
#include "content/GreyboxPalette.h"
#include "content/GreyboxSets.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavMeshSurface.h"

#include <vector>

namespace content::greybox {
namespace {

using eng::PrimitiveType;
using eng::Vec3;
namespace pal = palette;

constexpr float kTile = 12;
constexpr float kWallHeight = 4;
constexpr float kWallThickness = 0.8f;
constexpr float kInternalWallHeight = 3.2f;
// Centred on the edge, the opening leaves (12 - 4) / 2 = 4 units for each jamb.
constexpr float kDoorOpening = 4;
constexpr float kDoorHeight = 3;
// Deeper than the walls' 0.8, so a door frame stands 0.1 proud of its neighbours on the floor's
// side.
constexpr float kDoorDepth = 0.9f;

Shape box(Vec3 size, Vec3 center) { return {PrimitiveType::Box, size, center}; }
Shape cylinder(Vec3 size, Vec3 center) { return {PrimitiveType::Cylinder, size, center}; }
Shape sphere(Vec3 size, Vec3 center) { return {PrimitiveType::Sphere, size, center}; }
Shape capsule(Vec3 size, Vec3 center) { return {PrimitiveType::Capsule, size, center}; }

// A floor slab covering the cell, top face at y = 0.
Shape floorShape() { return box({kTile, 0.4f, kTile}, {0, -0.2f, 0}); }
// A wall along the edge, its thickness on the floor's side (local -z).
Shape wallShape(float height) {
  // Half the height as centre puts the foot on y = 0. A wall 4 high spans y 0 to 4 and z -0.8 to
  // 0, its outer face on the pivot's plane.
  return box({kTile, height, kWallThickness}, {0, height * 0.5f, -kWallThickness * 0.5f});
}

// One mesh on the root, with the matching box collider.
auto solidBox(const Piece& p) {
  // The piece is captured by value because the template is built after p has gone out of scope;
  // the copy holds the shared handles.
  return [p](eng::SceneObject& root) {
    addMesh(root, p);
    addBoxCollider(root, p.shape);
  };
}

void addFloors(const TemplateSink& add) {
  // The name serves as template name and as paint name, so each floor has its own material, while
  // the equal shapes all get one mesh from the cache.
  struct F {
    const char* name;
    eng::Color color;
  };
  for (const F& f : {F{"Floor_MainRoom", pal::floorMain}, F{"Floor_MainRoom_Worn", pal::floorMainWorn},
                     F{"Floor_StandardRoom", pal::floorStandard},
                     F{"Floor_StandardRoom_Worn", pal::floorStandardWorn}, F{"Floor_Hallway", pal::floorHallway}})
    add(f.name, solidBox(piece(floorShape(), paint(f.name, f.color))));
}

void addWalls(const TemplateSink& add) {
  // Main and standard are kept as named pieces because the variants below build on them.
  const Piece main = piece(wallShape(kWallHeight), paint("Wall_MainRoom", pal::wallMain));
  const Piece standard = piece(wallShape(kWallHeight), paint("Wall_StandardRoom", pal::wallStandard));
  add("Wall_MainRoom", solidBox(main));
  add("Wall_StandardRoom", solidBox(standard));
  add("Wall_Hallway", solidBox(piece(wallShape(kWallHeight), paint("Wall_Hallway", pal::wallHallway))));
  add("Wall_Internal_MainRoom",
      solidBox(piece(wallShape(kInternalWallHeight), paint("Wall_Internal_MainRoom", pal::wallInternalMain))));
  add("Wall_Internal_StandardRoom", solidBox(piece(wallShape(kInternalWallHeight),
                                                   paint("Wall_Internal_StandardRoom", pal::wallInternalStandard))));

  // Variants: a main-room wall with a banner on its inner face, a standard
  // wall with a crack.
  const Piece banner = piece(box({2.2f, 2.6f, 0.06f}, {0, 2.1f, -kWallThickness - 0.03f}), paint("Banner", pal::banner));
  add("Wall_MainRoom_Banner", [main, banner](eng::SceneObject& root) {
    // solidBox returns a build function, called here at once to give the root the plain wall's
    // mesh and collider. The banner itself is only drawn and does not collide.
    solidBox(main)(root);
    addPart(root, "Banner", banner);
  });
  // Centred at z = -0.82 and 0.04 deep, the crack spans -0.84 to -0.80. It starts at the wall's
  // inner face and stands out from it; flush with that face, the two surfaces would flicker.
  const Piece crack = piece(box({0.35f, 2.8f, 0.04f}, {2.5f, 1.6f, -kWallThickness - 0.02f}), paint("Crack", pal::crack));
  add("Wall_StandardRoom_Cracked", [standard, crack](eng::SceneObject& root) {
    solidBox(standard)(root);
    addPart(root, "Crack", crack);
  });
}

// A door frame across the edge: two jambs and a lintel, with a trigger over
// the opening (what a door script would listen to).
void addDoor(const TemplateSink& add, const char* name, eng::Color color) {
  const eng::MaterialHandle m = paint(name, color);
  const float jambWidth = (kTile - kDoorOpening) * 0.5f;
  // Half the opening plus half a jamb: (4 + 4) / 2 = 4, so the right jamb spans x 2 to 6 and ends
  // exactly at the cell's corner.
  const float jambX = (kDoorOpening + jambWidth) * 0.5f;
  const float z = -kDoorDepth * 0.5f;
  // The lintel fills what the door height leaves of the wall: 4 - 3 = 1 high, centred at (4 + 3) /
  // 2 = 3.5, so it spans y 3 to 4.
  const Piece lintel =
      piece(box({kDoorOpening, kWallHeight - kDoorHeight, kDoorDepth}, {0, (kWallHeight + kDoorHeight) * 0.5f, z}), m);
  const Piece left = piece(box({jambWidth, kWallHeight, kDoorDepth}, {-jambX, kWallHeight * 0.5f, z}), m);
  const Piece right = piece(box({jambWidth, kWallHeight, kDoorDepth}, {jambX, kWallHeight * 0.5f, z}), m);
  // At 1.0 deep around the same z as the 0.9 frame, the trigger reaches 0.05 past both faces.
  const Shape opening = box({kDoorOpening, kDoorHeight, 1.0f}, {0, kDoorHeight * 0.5f, z});
  add(name, [=](eng::SceneObject& root) {
    addMesh(root, lintel);
    addBoxCollider(root, lintel.shape);
    // The root now carries two box colliders, the solid lintel and this trigger, so code that
    // looks for the trigger must tell them apart.
    addBoxCollider(root, opening, true);
    // The root's mesh is the lintel, so the jambs become children, each with its own collider.
    addBoxCollider(addPart(root, "Jamb L", left), left.shape);
    addBoxCollider(addPart(root, "Jamb R", right), right.shape);
  });
}

void addPillars(const TemplateSink& add) {
  // Pillar heights differ from the walls' 4 and 3.2, so where a pillar and a wall overlap their
  // tops do not share a plane and flicker. Each centre is half the height, which stands the pillar
  // on y = 0.
  add("Pillar_Corner", solidBox(piece(box({1.3f, 4.6f, 1.3f}, {0, 2.3f, 0}), paint("Pillar_Corner", pal::pillarCorner))));
  add("Pillar_Corner_Internal", solidBox(piece(box({1.5f, 4.8f, 1.5f}, {0, 2.4f, 0}),
                                               paint("Pillar_Corner_Internal", pal::pillarCornerInternal))));
  add("Pillar_Hallway", solidBox(piece(box({1.1f, 4.4f, 1.1f}, {0, 2.2f, 0}), paint("Pillar_Hallway", pal::pillarHallway))));
  const Piece middle = piece(cylinder({1.0f, 4.4f, 1.0f}, {0, 2.2f, 0}), paint("Pillar_Middle", pal::pillarMiddle));
  // A round pillar gets a capsule instead of solidBox, so there are no invisible box corners to
  // catch on.
  add("Pillar_Middle", [middle](eng::SceneObject& root) {
    addMesh(root, middle);
    addCapsuleCollider(root, middle.shape);
  });
  const Piece inner =
      piece(cylinder({0.9f, 3.6f, 0.9f}, {0, 1.8f, 0}), paint("Pillar_Middle_Internal", pal::pillarMiddleInternal));
  add("Pillar_Middle_Internal", [inner](eng::SceneObject& root) {
    addMesh(root, inner);
    addCapsuleCollider(root, inner.shape);
  });
}

void addObstacles(const TemplateSink& add) {
  // The block reaches 4 from the centre and leaves 2 units free to each cell edge. The spawn
  // points of addRoomCentre count on that reach, so a wider block means moving them.
  add("Obstacle_Block", solidBox(piece(box({8, 3, 8}, {0, 1.5f, 0}), paint("Obstacle_Block", pal::obstacleBlock))));
  const Piece rock = piece(cylinder({7.5f, 3.6f, 7.5f}, {0, 1.8f, 0}), paint("Obstacle_Rock", pal::obstacleRock));
  // Drawn round but collides as its box: a capsule this wide would have a radius of 3.75, more
  // than the rock's whole height of 3.6.
  add("Obstacle_Rock", solidBox(rock));
  add("Obstacle_Crate", solidBox(piece(box({3, 3, 3}, {0, 1.5f, 0}), paint("Obstacle_Crate", pal::obstacleCrate))));
  const Piece barrel = piece(cylinder({2.2f, 3, 2.2f}, {0, 1.5f, 0}), paint("Obstacle_Barrel", pal::obstacleBarrel));
  add("Obstacle_Barrel", [barrel](eng::SceneObject& root) {
    addMesh(root, barrel);
    addCapsuleCollider(root, barrel.shape);
  });
}

void addEntranceAndExit(const TemplateSink& add) {
  // The entrance replaces the cell's floor; its "Respawn" child is where the
  // player starts.
  const Piece pad = piece(box({kTile, 0.5f, kTile}, {0, -0.2f, 0}), paint("Entrance", pal::entrance));
  const Piece disc = piece(cylinder({3, 0.08f, 3}, {0, 0.04f, 0}),
                           paint("Respawn", pal::respawn, {0.25f, 0.5f, 0.25f, 1}));
  add("Entrance", [pad, disc](eng::SceneObject& root) {
    addMesh(root, pad);
    addBoxCollider(root, pad.shape);
    // The pad is 0.5 high around y = -0.2, so its top lies at 0.05, slightly above the floors. The
    // marker's y lifts the disc, whose own underside is at 0, onto that top.
    addMesh(addMarker(root, "Respawn", "Respawn", {0, 0.05f, 0}), disc);
  });

  // The exit: a red pad, a glowing ring and beacon, and a trigger that ends
  // the level.
  const Piece exitPad = piece(box({kTile, 0.5f, kTile}, {0, -0.2f, 0}), paint("Exit", pal::exitPad));
  const eng::MaterialHandle glow = paint("Exit Glow", pal::exitGlow, {0.7f, 0.1f, 0.05f, 1});
  // Spans y 0.05 to 0.35, resting on the pad's top.
  const Piece ring = piece(cylinder({5, 0.3f, 5}, {0, 0.2f, 0}), glow);
  // At 6 high the beacon shows 2 units above the outer walls.
  const Piece beacon = piece(cylinder({0.6f, 6, 0.6f}, {0, 3, 0}), glow);
  add("Exit", [=](eng::SceneObject& root) {
    addMesh(root, exitPad);
    addBoxCollider(root, exitPad.shape);
    // The trigger covers the middle 8 by 8 of the cell, so brushing the outer 2 units of the pad
    // does not set it off. Ring and beacon get no colliders and leave the way into it open.
    addBoxCollider(root, box({8, 4, 8}, {0, 2, 0}), true);
    addPart(root, "Ring", ring);
    addPart(root, "Beacon", beacon);
  });
}

// A plinth at the room's centre with the points enemies are released at.
// The points sit near the cell's corners, clear of any obstacle the cell or
// its neighbours may hold (blocks reach 4 from a cell's centre).
void addRoomCentre(const TemplateSink& add, const char* name, eng::Color color, Vec3 plinthSize,
                   std::vector<Vec3> spawnPoints) {
  const Piece plinth = piece(box(plinthSize, {0, plinthSize.y * 0.5f, 0}), paint(name, color));
  const Piece marker = piece(cylinder({1.4f, 0.06f, 1.4f}, {0, 0.03f, 0}), paint("EnemySpawnPoint", pal::spawnPoint));
  // spawnPoints is copied into the build function, since the parameter is gone once addRoomCentre
  // returns.
  add(name, [plinth, marker, spawnPoints](eng::SceneObject& root) {
    addMesh(root, plinth);
    addBoxCollider(root, plinth.shape);
    // The points are local positions of child objects, so they move and turn with the placed room
    // centre.
    for (Vec3 p : spawnPoints) addMesh(addMarker(root, "EnemySpawnPoint", "EnemySpawnPoint", p), marker);
  });
}

void addDecorations(const TemplateSink& add) {
  const eng::MaterialHandle flame = paint("Flame", pal::flame, pal::flameGlow);
  // Hangs from its pivot towards local +z, where the wall is.
  const Piece bracket = piece(box({0.35f, 0.35f, 0.6f}, {0, 0, 0.3f}), paint("Torch", pal::torchBracket));
  // The flame's underside is at 0.5 - 0.375 = 0.125, just below the bracket's top at 0.175, so no
  // gap shows between them.
  const Piece torchFlame = piece(sphere({0.5f, 0.75f, 0.5f}, {0, 0.5f, 0.1f}), flame);
  add("Deco_Torch", [bracket, torchFlame](eng::SceneObject& root) {
    addMesh(root, bracket);
    addPart(root, "Flame", torchFlame);
  });

  const eng::MaterialHandle stone = paint("Rubble", pal::rubble);
  const Piece rubbleA = piece(box({1.8f, 0.7f, 1.4f}, {0, 0.35f, 0}), stone);
  const Piece rubbleB = piece(box({1.0f, 0.5f, 0.9f}, {0.9f, 0.25f, 0.8f}), stone);
  add("Deco_Rubble", [rubbleA, rubbleB](eng::SceneObject& root) {
    addMesh(root, rubbleA);
    addBoxCollider(root, rubbleA.shape);
    // Only the larger stone collides; this one is just drawn.
    addPart(root, "Stone", rubbleB);
  });

  const eng::MaterialHandle marble = paint("Statue", pal::statue);
  const Piece base = piece(box({2.4f, 1.0f, 2.4f}, {0, 0.5f, 0}), marble);
  // Centred at 2.6 and 3.2 high, the figure starts at y = 1.0, the top of the base. Changing the
  // base's height means moving the figure too.
  const Piece figure = piece(capsule({1.2f, 3.2f, 1.2f}, {0, 2.6f, 0}), marble);
  add("Deco_Statue", [base, figure](eng::SceneObject& root) {
    addMesh(root, base);
    addBoxCollider(root, base.shape);
    addCapsuleCollider(addPart(root, "Figure", figure), figure.shape);
  });

  const Piece bowl = piece(cylinder({1.4f, 1.4f, 1.4f}, {0, 0.7f, 0}), paint("Brazier", pal::brazier));
  // The fire starts at y = 1.1 and the bowl ends at 1.4, so its lower part is sunk into the bowl.
  const Piece fire = piece(sphere({1.0f, 1.0f, 1.0f}, {0, 1.6f, 0}), flame);
  add("Deco_Brazier", [bowl, fire](eng::SceneObject& root) {
    addMesh(root, bowl);
    addCapsuleCollider(root, bowl.shape);
    addPart(root, "Fire", fire);
  });

  // Water underfoot: a trigger for splashing footsteps.
  const Piece puddle = piece(cylinder({3.5f, 0.04f, 3.5f}, {0, 0.03f, 0}), paint("Puddle", pal::puddle));
  add("Deco_Puddle", [puddle](eng::SceneObject& root) {
    addMesh(root, puddle);
    // The drawn water is only 0.04 thick; the trigger rises to 0.2 so that feet on the floor
    // overlap it. Being the only collider here, it leaves the puddle free to walk through.
    addBoxCollider(root, box({3.5f, 0.2f, 3.5f}, {0, 0.1f, 0}), true);
  });
}

// The level's navigation surface ("NavMesh"): one cell's footprint with a
// margin, which the level scene scales by the level's size in cells so that
// it covers every floor, from below the floors to above the walls; a plate
// shows the footprint.
void addNavMeshSurface(const TemplateSink& add) {
  const Piece plate = piece(box({14, 0.05f, 14}, {0, 0.15f, 0}), paint("NavMesh", pal::navMeshPlate));
  add("NavMesh", [plate](eng::SceneObject& root) {
    addMesh(root, plate);
    auto& surface = root.addComponent<eng::NavMeshSurface>();
    surface.center = {0, 5, 0};
    surface.size = {14, 20, 14};
  });
}

}  // namespace

void addTemplates3D(const TemplateSink& add) {
  addFloors(add);
  addWalls(add);
  addDoor(add, "Door_MainRoom", pal::doorMain);
  addDoor(add, "Door_StandardRoom", pal::doorStandard);
  addPillars(add);
  addObstacles(add);
  addEntranceAndExit(add);
  addRoomCentre(add, "RoomCentre_Main", pal::centreMain, {3.2f, 0.5f, 3.2f},
                {{-4.8f, 0, -4.8f}, {4.8f, 0, -4.8f}, {-4.8f, 0, 4.8f}, {4.8f, 0, 4.8f}});
  addRoomCentre(add, "RoomCentre_Standard", pal::centreStandard, {2.4f, 0.4f, 2.4f},
                {{-4.8f, 0, -4.8f}, {4.8f, 0, 4.8f}});
  addDecorations(add);
  addNavMeshSurface(add);
}

}  // namespace content::greybox
