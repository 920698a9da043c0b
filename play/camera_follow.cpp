/*
 * Adds the stored offset to charRoot's position each frame, and leaves the camera where it is
 * while charRoot is null.
 */
#include "play/camera_follow.h"

#include "engine/core/SceneObject.h"

void camera_follow::start() { offset = transform().position(); }

void camera_follow::update() {
  if (charRoot) transform().setPosition(charRoot->transform().position() + offset);
}
