#pragma once
// "RenderTest": a greybox yard to look at the renderer with: a floor, a few
// hundred boxes, cylinders and spheres in five colours (the walls and pillars
// static, the rest moving), a sun, fog and the brightness/contrast effect.
namespace eng {
class Engine;
}

namespace content {

struct RenderTestOptions {
  int objects = 360;        // boxes, cylinders and spheres besides the floor
  float staticShare = 0.5f;  // share of them marked static
  unsigned seed = 7;        // placement of the objects
  bool moving = true;       // the dynamic objects turn and bob
  bool lowPoly = false;     // coarse spheres, capsules and cylinders (8 segments)
  bool overlay = true;      // a small GUI panel with the renderer's counters
};

void buildRenderTestScene(eng::Engine& engine, const RenderTestOptions& options = {});

}  // namespace content
