#pragma once
// Counters of one rendered frame, summed over its cameras.
#include <cstddef>
#include <string>

namespace eng {

struct FrameStats {
  int drawCalls = 0;       // mesh draws: instanced groups, static batches, or one per object
  int instances = 0;       // renderers drawn (static ones included)
  int instanceGroups = 0;  // mesh and material pairs of the moving renderers
  int staticBatches = 0;   // draws of merged static meshes (ranges of a material's chunks in sight)
  int culled = 0;          // renderers outside a camera's frustum, not drawn
  int effectPasses = 0;    // full-screen image-effect passes
  int cameras = 0;
};

// One line of the game's --stats output:
// {"frameMs": 16.667, "drawCalls": 12, "instances": 480, "objects": 530}
std::string statsJsonLine(double frameMs, const FrameStats& stats, std::size_t objects);

}  // namespace eng
