#pragma once
// The greybox object templates that the game's themes name: floors, walls,
// internal walls, doors, pillars, obstacles, entrance, exit, room centre
// pieces and decorations, for the 3D level and for the flat 2D level. Each is
// a primitive mesh with its own colour and the collider it has in play.
//
// Placement, for tile size 12 (3D: the ground plane is y = 0, cells are
// 12 x 12 around their tile position):
//   floors, obstacles, entrance, exit, room centres: pivot at the cell's
//     centre on the ground; floors cover the whole cell with their top at 0;
//   walls and doors: pivot at the middle of the cell edge on the ground,
//     running along local x over the 12 units of the edge, facing local +z
//     (away from the floor they close), their thickness on the floor's side;
//   pillars: pivot at the corner point on the ground;
//   decorations: pivot where the theme puts them (torches hang from their
//     pivot towards local +z, onto the wall).
// The 2D templates lie in the x-y plane, seen from -z: walls and doors run
// along local x and face local -y, their thickness on local +y; floors,
// entrance and exit mark their cell as walkable ground (NavMeshFloor).
// "NavMesh" and "NavMesh2D" hold the level's navigation surface: one cell's
// footprint with a margin, scaled by the level scene to the level's size.
#include <string>
#include <vector>

namespace content {

// Registers every greybox template in eng::templates(). Calling it again
// does nothing.
void registerTemplates();

// The names of the greybox templates, sorted.
std::vector<std::string> greyboxTemplateNames();

// True for the templates made for the flat 2D level.
bool isFlatTemplate(const std::string& name);

}  // namespace content
