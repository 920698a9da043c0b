#pragma once
// A headless engine with one level-manager object carrying the layout
// builder, which runs the generation up to the finished layout.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "LevelManagerFixture.h"
#include "engine/core/Random.h"

class LevelFixture : public LevelManagerFixture {
 protected:
  // Runs the generation task until the layout is complete; returns the frames used.
  int generate(int maxFrames = 2000) {
    bool done = false;
    const int listener = manager->onLevelLayoutComplete.addListener([&] { done = true; });
    manager->startTask(manager->GenerateLevel());
    int frames = 0;
    while (!done && frames < maxFrames) {
      engine.runFrames(1);
      ++frames;
    }
    // The listener refers to the local variable done, so it must not outlive this call, even after
    // a timeout.
    manager->onLevelLayoutComplete.removeListener(listener);
    return done ? frames : -1;
  }
};

// FNV-1a over the four grids and their sizes.
inline std::uint64_t gridHash(const LevelManager& lm) {
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&](std::int64_t v) {
    // Low byte first, always eight bytes; a -1 from roomGrid goes in as eight bytes of 0xff.
    for (int i = 0; i < 8; ++i) {
      h ^= static_cast<std::uint64_t>((v >> (8 * i)) & 0xff);
      h *= 1099511628211ull;
    }
  };
  mix(lm.xSize);
  mix(lm.ySize);
  for (int x = 0; x < lm.xSize; ++x)
    for (int y = 0; y < lm.ySize; ++y) {
      mix(static_cast<int>(lm.levelGrid(x, y)));
      mix(static_cast<int>(lm.levelAddonGrid(x, y)));
      mix(static_cast<int>(lm.levelCustomTypeGrid(x, y)));
      mix(lm.roomGrid(x, y));
    }
  return h;
}
