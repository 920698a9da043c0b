#pragma once
// A headless engine with a level manager on a small hand-made grid, a theme
// built in code (the 26 tag roots, then whatever a test adds) and bare
// object templates named "dt_...".
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "LevelManagerFixture.h"
#include "dressing/LevelTheme.h"
#include "dressing/QuarrowTransform.h"
#include "dressing/SpawnRecorder.h"
#include "dressing/TileObject.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "generation/LevelBuilder_01.h"
#include "generation/LevelManager.h"

namespace dressing_test {

inline ::testing::AssertionResult near(eng::Vec3 a, eng::Vec3 b, float eps = 1e-4f) {
  if (std::abs(a.x - b.x) <= eps && std::abs(a.y - b.y) <= eps && std::abs(a.z - b.z) <= eps)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x << ", "
                                       << b.y << ", " << b.z << ")";
}

// An object node that spawns a copy of the template.
inline GONode object(const std::string& templateName) {
  GONode n;
  n.gameObjectTile = true;
  n.tilePrefab = templateName;
  return n;
}

class DressingFixture : public LevelManagerFixture {
 public:
  void SetUp() override {
    // One scope round the base's set-up too: the scripts wake with the theme set.
    eng::Engine::BuildScope scope(engine);
    LevelManagerFixture::SetUp();
    manager->levelBuilder = builder;
    theme = std::make_shared<LevelTheme>();
    theme->nodes.resize(26);  // default entries are TTNodes
    for (int t = 0; t < 26; ++t) asLTNode(theme->nodes[static_cast<std::size_t>(t)]).index = t;
    manager->levelTheme = theme;
    grid(7, 7);
    eng::random().setSeed(1234);
  }

  // Registers a bare template (re-registering a name replaces it) and returns its name.
  std::string tpl(const std::string& name, eng::Vec3 position = {}, eng::Vec3 euler = {}) {
    eng::templates().add(name, nullptr, position, eng::Quat::euler(euler));
    return name;
  }

  // Appends a node (a TTNode, CTTNode or GONode) to the theme, its index set
  // to its position, and lists it under the given parents; returns its position.
  template <class Node>
  int add(Node node, std::initializer_list<int> parents = {}) {
    const int index = static_cast<int>(theme->nodes.size());
    node.index = index;
    theme->nodes.emplace_back(std::in_place_type<Node>, std::move(node));
    for (int p : parents) link(p, index);
    return index;
  }
  template <class Node>
  int add(Node node, TileTag parent) {
    return add(std::move(node), {static_cast<int>(parent)});
  }
  void link(int parent, int child) {
    auto& children = asLTNode(theme->nodes[static_cast<std::size_t>(parent)]).children;
    if (!children) children.emplace();
    children->push_back(child);
  }
  GONode& go(int index) { return std::get<GONode>(theme->nodes[static_cast<std::size_t>(index)]); }

  // Replaces the four grids by empty ones of the given size.
  void grid(int xs, int ys) {
    manager->xSize = xs;
    manager->ySize = ys;
    manager->levelGrid = Grid<TileType>(xs, ys, TileType::Empty);
    manager->levelAddonGrid = Grid<TileType>(xs, ys, TileType::Empty);
    manager->levelCustomTypeGrid = Grid<TileType>(xs, ys, TileType::Empty);
    manager->roomGrid = Grid<int>(xs, ys, -1);
  }
  // Fills the cells x0..x1, y0..y1 (inclusive) with a kind and a room value.
  void paint(int x0, int y0, int x1, int y1, TileType kind, int room = -1) {
    for (int x = x0; x <= x1; ++x)
      for (int y = y0; y <= y1; ++y) {
        manager->levelGrid(x, y) = kind;
        manager->roomGrid(x, y) = room;
      }
  }
  // Gives the builder n room records (for the door lists).
  void rooms(int n) {
    builder->roomList.clear();
    for (int i = 0; i < n; ++i) builder->roomList.emplace_back(i, Coord(0, 0), 1, 1, true);
  }

  void spawnTag(TileTag tag, int x, int y, eng::Vec3 position = {}, eng::Vec3 rotation = {},
                const QuarrowTransform* record = nullptr) {
    manager->SpawnTile(static_cast<int>(tag), position, rotation, record, x, y);
  }

  // Runs the drawing pass; returns whether the completion event fired by
  // the end of the next frame.
  bool draw() {
    bool done = false;
    const int id = manager->onLevelGenerationComplete.addListener([&] { done = true; });
    manager->startTask(manager->DrawLevel());
    engine.runFrames(1);
    manager->onLevelGenerationComplete.removeListener(id);
    return done;
  }

  std::vector<eng::SceneObject*> spawned() const {
    std::vector<eng::SceneObject*> out;
    for (eng::Transform* t : manager->transform().children())
      if (!t->sceneObject().destroyRequested()) out.push_back(&t->sceneObject());
    return out;
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (eng::SceneObject* o : spawned()) out.push_back(o->name());
    return out;
  }

  // Draws taken from the global generator since `before`.
  static int drawsSince(eng::Random::State before) {
    eng::Random replay;
    replay.setState(before);
    const eng::Random::State now = eng::random().state();
    for (int n = 0; n < 100000; ++n) {
      if (replay.state() == now) return n;
      replay.next();
    }
    return -1;
  }
  // A copy of the global generator, to replay the draws that come next.
  static eng::Random replay() {
    eng::Random r;
    r.setState(eng::random().state());
    return r;
  }

  std::shared_ptr<LevelTheme> theme;
};

}  // namespace dressing_test
