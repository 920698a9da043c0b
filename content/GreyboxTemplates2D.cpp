// The 2D greybox templates: flat pieces in the x-y plane for levels laid out
// with is2D, seen from -z. Floors sit behind (z > 0), everything standing on
// them in front (z < 0). Colliders are 2D boxes in the x-y plane.
#include "content/GreyboxKit.h"
#include "content/GreyboxPalette.h"
#include "content/GreyboxSets.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavMeshFloor.h"
#include "engine/nav/NavMeshSurface.h"

namespace content::greybox {
namespace {

using eng::PrimitiveType;
using eng::Vec3;
namespace pal = palette;

constexpr float kTile = 12;

Shape box(Vec3 size, Vec3 center) { return {PrimitiveType::Box, size, center}; }

// Walls run along local x and face local -y; their thickness lies on +y,
// the floor's side.
Shape wall2D(float thickness, float depth) { return box({kTile, thickness, depth}, {0, thickness * 0.5f, -depth * 0.5f}); }

auto solid(const Piece& p) {
  return [p](eng::SceneObject& root) {
    addMesh(root, p);
    addBoxCollider2D(root, p.shape);
  };
}
auto flat(const Piece& p) {
  return [p](eng::SceneObject& root) { addMesh(root, p); };
}
// A floor piece: drawn, and marked as walkable ground for navigation (the
// 2D layout's floors have no collider).
auto ground(const Piece& p) {
  return [p](eng::SceneObject& root) {
    addMesh(root, p);
    root.addComponent<eng::NavMeshFloor>(p.shape.center, p.shape.size);
  };
}

}  // namespace

void addTemplates2D(const TemplateSink& add) {
  const Shape floor = box({kTile, kTile, 0.2f}, {0, 0, 0.1f});
  add("Floor2D_MainRoom", ground(piece(floor, paint("Floor_MainRoom", pal::floorMain))));
  add("Floor2D_StandardRoom", ground(piece(floor, paint("Floor_StandardRoom", pal::floorStandard))));
  add("Floor2D_Hallway", ground(piece(floor, paint("Floor_Hallway", pal::floorHallway))));

  add("Wall2D", solid(piece(wall2D(0.6f, 0.4f), paint("Wall_StandardRoom", pal::wallStandard))));
  add("Wall2D_Internal", solid(piece(wall2D(0.4f, 0.3f), paint("Wall_Internal_StandardRoom", pal::wallInternalStandard))));

  // Two jambs leave an opening of 4 in the middle, covered by a trigger.
  const eng::MaterialHandle door = paint("Door_MainRoom", pal::doorMain);
  const Piece left = piece(box({4, 0.7f, 0.5f}, {-4, 0.35f, -0.25f}), door);
  const Piece right = piece(box({4, 0.7f, 0.5f}, {4, 0.35f, -0.25f}), door);
  add("Door2D", [left, right](eng::SceneObject& root) {
    addMesh(root, left);
    addBoxCollider2D(root, left.shape);
    addBoxCollider2D(root, box({4, 0.7f, 0.5f}, {0, 0.35f, -0.25f}), true);
    addBoxCollider2D(addPart(root, "Jamb R", right), right.shape);
  });

  add("Pillar2D", solid(piece(box({1.2f, 1.2f, 0.6f}, {0, 0, -0.3f}), paint("Pillar_Corner", pal::pillarCorner))));
  add("Obstacle2D_Permanent", solid(piece(box({8, 8, 0.5f}, {0, 0, -0.25f}), paint("Obstacle_Block", pal::obstacleBlock))));
  add("Obstacle2D_Temporary", solid(piece(box({3, 3, 0.5f}, {0, 0, -0.25f}), paint("Obstacle_Crate", pal::obstacleCrate))));

  const Piece pad = piece(floor, paint("Entrance", pal::entrance));
  const Piece disc = piece(box({3, 3, 0.1f}, {0, 0, -0.05f}), paint("Respawn", pal::respawn, {0.25f, 0.5f, 0.25f, 1}));
  add("Entrance2D", [pad, disc](eng::SceneObject& root) {
    ground(pad)(root);
    addMesh(addMarker(root, "Respawn", "Respawn", {0, 0, 0}), disc);
  });

  const Piece exitPad = piece(floor, paint("Exit", pal::exitPad));
  add("Exit2D", [exitPad](eng::SceneObject& root) {
    ground(exitPad)(root);
    addBoxCollider2D(root, box({8, 8, 1}, {0, 0, 0}), true);
  });

  const Piece plinth = piece(box({3, 3, 0.3f}, {0, 0, -0.15f}), paint("RoomCentre_Main", pal::centreMain));
  const Piece marker = piece(box({1.4f, 1.4f, 0.1f}, {0, 0, -0.05f}), paint("EnemySpawnPoint", pal::spawnPoint));
  add("RoomCentre2D", [plinth, marker](eng::SceneObject& root) {
    addMesh(root, plinth);
    addBoxCollider2D(root, plinth.shape);
    for (float x : {-3.5f, 3.5f}) addMesh(addMarker(root, "EnemySpawnPoint", "EnemySpawnPoint", {x, 0, 0}), marker);
  });

  // The flat level's navigation surface ("NavMesh2D"), as "NavMesh" for the
  // x-y plane: the level scene scales it by (xSize, ySize, 1).
  const Piece plate = piece(box({14, 14, 0.05f}, {0, 0, -0.6f}), paint("NavMesh", pal::navMeshPlate));
  add("NavMesh2D", [plate](eng::SceneObject& root) {
    addMesh(root, plate);
    auto& surface = root.addComponent<eng::NavMeshSurface>();
    surface.layout = eng::NavLayout::Plane;
    surface.size = {14, 14, 20};
  });

  add("Deco2D_Marker",
      flat(piece({PrimitiveType::Sphere, {1.5f, 1.5f, 0.4f}, {0, 0, -0.3f}}, paint("Marker2D", pal::marker2D))));
  // An arrow 3 to 5 units out along local +y, pointing that way.
  add("Deco2D_Arrow",
      flat(piece({PrimitiveType::Cone, {1.6f, 2.0f, 0.3f}, {0, 4.0f, -0.3f}}, paint("Marker2D", pal::marker2D))));
}

}  // namespace content::greybox
