#pragma once
// The explorable world: its start-up scene (the persistent manager, which
// loads the village) and the four scenes its doors link, by build index
// 1 village, 2 house interiors, 3 pyramid, 4 temple.
namespace eng {
class Engine;
}

namespace content {

void buildWorldStartScene(eng::Engine& engine);
void buildVillageScene(eng::Engine& engine);
void buildHouseInteriorsScene(eng::Engine& engine);
void buildPyramidScene(eng::Engine& engine);
void buildTempleScene(eng::Engine& engine);

}  // namespace content
