// The defaults and the small operations of the theme data.
#include <gtest/gtest.h>

#include "dressing/LevelTheme.h"
#include "dressing/QuarrowTransform.h"
#include "dressing/TileObjectData.h"

namespace {

TEST(ThemeData, NewObjectNodeHasTheDesignerDefaults) {
  const GONode n;
  EXPECT_EQ(n.tileProbability, 1.0f);
  EXPECT_EQ(n.scale, eng::Vec3(1, 1, 1));
  EXPECT_EQ(n.maxScale, eng::Vec3(1, 1, 1));
  EXPECT_TRUE(n.isStatic);
  EXPECT_TRUE(n.placeSolitary);
  // Every other field starts false, zero or none.
  EXPECT_FALSE(n.gameObjectTile || n.addTileObject || n.alwaysPlace || n.randomizeOffset || n.invertRotation ||
               n.markOnCustomTileTypeMap || n.inheritParentOffset || n.isCustomTileTag);
  EXPECT_FALSE(n.tilePrefab.has_value() || n.children.has_value());
  EXPECT_EQ(n.index, 0);
  EXPECT_EQ(n.customTilePattern, 0);
  for (const eng::Vec3& v : {n.position, n.rotation, n.maxPosition, n.maxRotation}) EXPECT_EQ(v, eng::Vec3());
  // This default depends on the node type: set on a custom tag root, clear on a plain tag root.
  EXPECT_TRUE(CTTNode{}.isCustomTileTag);
  EXPECT_FALSE(TTNode{}.isCustomTileTag);
}

TEST(ThemeData, PatternInitFillsWithWildcards) {
  // Init has to replace old data, not append to it: the single 7 must go, leaving 9 cells for side
  // 3, 25 for side 5 and none for side 0.
  for (int side : {3, 5, 0}) {
    CustomTitleTagPattern p;
    p.dimension = side;
    p.data = std::vector<std::int32_t>{7};
    p.Init();
    EXPECT_EQ(p.data, std::vector<std::int32_t>(static_cast<std::size_t>(side * side), -1)) << side;
  }
  // Squaring -3 gives 9, so the square alone would yield nine cells; a negative side must give an
  // empty list.
  CustomTitleTagPattern negative;
  negative.dimension = -3;
  negative.Init();
  EXPECT_EQ(negative.data, std::vector<std::int32_t>{});
}

TEST(ThemeData, NodeLookupByPosition) {
  LevelTheme theme;
  theme.nodes = {TTNode{}, GONode{}};
  // The default index is 0; 1 makes the lookup below prove which node it returned.
  asLTNode(theme.nodes[1]).index = 1;
  EXPECT_EQ(theme.node(1)->index, 1);
  // Comparing addresses shows that goNode points into theme.nodes and returns no copy.
  EXPECT_EQ(theme.goNode(1), &std::get<GONode>(theme.nodes[1]));
  EXPECT_EQ(theme.goNode(0), nullptr);  // a tag root, not an object node
  EXPECT_EQ(theme.node(2), nullptr);
  EXPECT_EQ(theme.node(-1), nullptr);
  EXPECT_STREQ(themeNodeTypeName(theme.nodes[0]), "TTNode");
}

}  // namespace
