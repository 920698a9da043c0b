#pragma once
// Glides its object after a target in the x-y plane, keeping its own depth:
// each frame it covers the share (frame time x lerpSpeed) of the way, all of
// it once that share reaches 1.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

class SmoothFollow2D : public eng::Behaviour {
 public:
  eng::Ref<eng::SceneObject> target;  // whose transform is followed

  void update() override;

 private:
  float lerpSpeed = 5;
};
