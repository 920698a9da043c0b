#pragma once
// Beside a BrightnessEffect on a camera: gives the effect the stored
// brightness and contrast ("_BrightnessValue", "_ContrastValue", 1 when
// absent) when the camera wakes, so that the gameplay panel's choice shows in
// every scene and after a restart, not only in the menu that sets it.
#include "engine/core/Behaviour.h"

class StoredBrightness : public eng::Behaviour {
 public:
  void awake() override;
};
