// Look-ups by name, tag and type: the first match in creation order among
// active objects.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CoreFixture.h"

namespace coretest {
namespace {

using ::testing::ElementsAre;

// The number tells apart objects that share one name and tag.
struct Marker : eng::Component {
  int n = 0;
};
// Derived from Marker, so look-ups for Marker must return it as well.
struct SubMarker : Marker {};

class LookupTest : public CoreTest {
 protected:
  // Creation order: hidden (inactive), under (child of an inactive parent),
  // first, second; every one is named "Item", tagged "Loot" and has a Marker.
  LookupTest() {
    eng::SceneObject& hidden = make(1);
    hidden.setActive(false);
    eng::SceneObject& off = engine.createObject("OffParent");
    off.setActive(false);
    // This object is itself switched on. It counts as inactive only because of its parent, which a
    // look-up must take into account.
    make(2, &off.transform());
    first = &make(3);
    second = &make(4);
    // second now carries two components that match Marker: number 4 and then this one.
    second->addComponent<SubMarker>().n = 5;
  }
  eng::SceneObject& make(int n, eng::Transform* parent = nullptr) {
    eng::SceneObject& o = engine.createObject("Item", parent);
    o.setTag("Loot");
    o.addComponent<Marker>().n = n;
    return o;
  }
  eng::SceneObject* first = nullptr;
  eng::SceneObject* second = nullptr;
};

std::vector<int> numbers(const std::vector<Marker*>& ms) {
  std::vector<int> out;
  for (auto* m : ms) out.push_back(m->n);
  return out;
}

TEST_F(LookupTest, FirstActiveMatchInCreationOrder) {
  EXPECT_EQ(engine.find("Item"), first);
  EXPECT_EQ(eng::findObject("Item"), first);
  EXPECT_EQ(engine.findWithTag("Loot"), first);
  EXPECT_EQ(eng::findWithTag("Loot"), first);
  // Numbers 1 and 2 come earlier but are inactive, so the first match is 3.
  EXPECT_EQ(engine.findObjectOfType<Marker>()->n, 3);
  EXPECT_EQ(eng::findObjectOfType<SubMarker>()->n, 5);
  // The argument true lets inactive objects in, and creation order then gives 1.
  EXPECT_EQ(engine.findObjectOfType<Marker>(true)->n, 1);
  EXPECT_THAT(engine.findObjectsWithTag("Loot"), ElementsAre(first, second));
  // 4 and 5 sit on the same object and come in the order they were added.
  EXPECT_THAT(numbers(engine.findObjectsOfType<Marker>()), ElementsAre(3, 4, 5));
  EXPECT_THAT(numbers(engine.findObjectsOfType<Marker>(true)), ElementsAre(1, 2, 3, 4, 5));
  EXPECT_EQ(engine.find("Nothing"), nullptr);
  EXPECT_EQ(engine.findWithTag("Nothing"), nullptr);
}

TEST_F(LookupTest, ReparentingKeepsCreationOrderAndDestroyedObjectsDisappear) {
  // In the tree, second now comes before first. A search that walked the tree would return second;
  // creation order still gives first.
  first->transform().setParent(&second->transform());
  EXPECT_EQ(engine.find("Item"), first);
  eng::destroy(first);
  EXPECT_EQ(engine.find("Item"), first) << "still there until the end of the frame";
  engine.runFrames(1);
  EXPECT_EQ(engine.find("Item"), second);
  // The other two items were inactive from the start, so this leaves no active match by name or
  // type.
  second->setActive(false);
  EXPECT_EQ(engine.find("Item"), nullptr);
  EXPECT_EQ(engine.findObjectOfType<Marker>(), nullptr);
}

TEST_F(LookupTest, ComponentLookupsOnTheTree) {
  eng::SceneObject& root = engine.createObject("Root");
  eng::SceneObject& a = engine.createObject("A", &root.transform());
  eng::SceneObject& b = engine.createObject("B", &a.transform());
  eng::SceneObject& c = engine.createObject("C", &root.transform());
  // The tree is Root with children A and C, and B below A. B is deeper than C but is reached first
  // when A's branch is followed to its end, while a search level by level would give 11.
  b.addComponent<Marker>().n = 10;
  c.addComponent<Marker>().n = 11;
  EXPECT_EQ(root.getComponentInChildren<Marker>()->n, 10) << "depth first";
  EXPECT_THAT(numbers(root.getComponentsInChildren<Marker>()), ElementsAre(10, 11));
  // The search upwards begins with the object itself, so B finds its own Marker.
  EXPECT_EQ(b.getComponentInParent<Marker>()->n, 10);
  // Turning A off hides B as well, which leaves C's 11 unless inactive objects are asked for.
  a.setActive(false);
  EXPECT_EQ(root.getComponentInChildren<Marker>()->n, 11);
  EXPECT_EQ(root.getComponentInChildren<Marker>(true)->n, 10);

  // A bare name is found at any depth, here a grandchild. With slashes, each part must be a direct
  // child of the part before. Neither form minds that A is inactive.
  EXPECT_EQ(root.transform().find("B"), &b.transform());
  EXPECT_EQ(root.transform().find("A/B"), &b.transform());
  EXPECT_EQ(root.transform().find("B/A"), nullptr);
  EXPECT_EQ(root.transform().find("C/B"), nullptr);
  eng::SceneObject& deep = engine.createObject("D", &b.transform());
  // D lies below B, so "A/D" leaves out a level and fails.
  EXPECT_EQ(root.transform().find("A/D"), nullptr) << "a path walks direct children";
  EXPECT_EQ(root.transform().find("A/B/D"), &deep.transform());
}

}  // namespace
}  // namespace coretest
