// The registry of live components of a kind: attach order through growth,
// removals and the closing of holes.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/Registry.h"

namespace eng {
namespace {

struct Item {
  int id = 0;
  RegistrySlot slot;
};

std::vector<int> walk(Registry<Item>& r) {
  std::vector<int> ids;
  r.forEach([&](Item& i) { ids.push_back(i.id); });
  return ids;
}

// Removals before and after the holes are closed must each take out their
// own entry, and the walk keep the order of addition.
TEST(RegistryTest, KeepsAttachOrderThroughGrowthRemovalsAndClosedHoles) {
  Registry<Item> registry;
  std::vector<std::unique_ptr<Item>> items;
  std::vector<int> expected;
  auto add = [&](int id) {
    items.push_back(std::make_unique<Item>(Item{id, {}}));
    registry.add(items.back().get(), items.back()->slot);
    expected.push_back(id);
  };
  auto remove = [&](int id) {
    registry.remove(items[static_cast<std::size_t>(id)]->slot);
    std::erase(expected, id);
  };
  // Past the first storage several times over.
  for (int id = 0; id < 300; ++id) add(id);
  // Holes in the majority: the next addition closes them.
  for (int id = 0; id < 300; ++id)
    if (id % 5 != 2) remove(id);
  EXPECT_EQ(registry.size(), expected.size());
  for (int id = 300; id < 340; ++id) add(id);
  // Survivors have moved: their slots must still find them.
  remove(7 * 5 + 2);
  remove(310);
  remove(2);
  EXPECT_EQ(registry.size(), expected.size());
  EXPECT_EQ(walk(registry), expected);
  // A removed item removed again changes nothing.
  remove(2);
  EXPECT_EQ(walk(registry), expected);
}

}  // namespace
}  // namespace eng
