#pragma once
// A camera that follows an object at a fixed offset, without smoothing or
// turning. The offset is the camera's own world position when it starts,
// not its position relative to charRoot: each frame the camera stands at
// charRoot's position plus that offset. (With charRoot starting at the
// origin this is the usual follow offset; otherwise the camera moves on its
// first frame to charRoot's position plus its own start position.)
#include "engine/core/Behaviour.h"
#include "engine/math/Vec.h"

namespace eng {
class SceneObject;
}

class camera_follow : public eng::Behaviour {
 public:
  eng::SceneObject* charRoot = nullptr;
  eng::Vec3 offset;  // taken at start

  void start() override;
  void update() override;
};
