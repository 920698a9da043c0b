#pragma once
// A headless engine (one fixed step of 0.02 s per frame) for navigation
// tests, with helpers for floors and walls (static box colliders) and a
// surface over a box of the world.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"

namespace navtest {

class NavTest : public ::testing::Test {
 public:
  NavTest() : engine(eng::Engine::Config{0.02f}) { engine.time().fixedDelta = 0.02f; }

  // A static box whose top or sides agents meet.
  eng::SceneObject& box(const std::string& name, eng::Vec3 centre, eng::Vec3 size) {
    eng::SceneObject& o = engine.createObject(name);
    o.transform().setPosition(centre);
    o.addComponent<eng::BoxCollider>(eng::Vec3{}, size);
    return o;
  }
  // A floor slab with its top at y = 0.
  eng::SceneObject& floor(eng::Vec3 centre, float sizeX, float sizeZ) {
    return box("Floor", centre + eng::Vec3{0, -0.2f, 0}, {sizeX, 0.4f, sizeZ});
  }
  eng::NavMeshSurface& surface(eng::Vec3 centre, eng::Vec3 size, const std::string& name = "NavMesh") {
    eng::SceneObject& o = engine.createObject(name);
    o.transform().setPosition(centre);
    auto& s = o.addComponent<eng::NavMeshSurface>();
    s.size = size;
    return s;
  }

  eng::LogCapture log;
  eng::Engine engine;
};

}  // namespace navtest
