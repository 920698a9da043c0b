// The game's two themes load clean against the greybox templates, and
// between them use every feature of the theme format that the dressing
// offers, so that a change to either theme cannot quietly drop one.
#include <gtest/gtest.h>

#include <variant>

#include "content/GameTheme.h"
#include "content/GreyboxTemplates.h"
#include "dressing/LevelTheme.h"
#include "generation/TileType.h"
#include "engine/core/Engine.h"
#include "engine/core/Templates.h"
#include "engine/render/MeshRenderer.h"

namespace {

// On failure the test is marked failed and an empty theme comes back, so a caller has to check the
// node count before it indexes the tag roots.
LevelTheme load(const std::string& name) {
  ThemeLoadResult r = content::loadGameTheme(name);
  EXPECT_TRUE(r.ok()) << r.faultText();
  return r.ok() ? std::move(*r.theme) : LevelTheme{};
}

// What the themes use, gathered over both.
struct Uses {
  // Each flag is only ever switched on, so after several calls of add it tells whether at least
  // one of the themes uses the feature.
  bool always = false, severalPick = false, singlePick = false, weights = false, randomOffsets = false,
       grouping = false, inherited = false, inverted = false, footprints = false, stamps = false,
       clearsCustomGrid = false, fullTurnsEveryTurn = false, negating = false, fiveByFive = false;
  int customTags = 0;

  void add(const LevelTheme& t) {
    for (const ThemeNode& n : t.nodes) {
      // A custom tag root is a different node type from an object node, so it is looked at before
      // the object test skips it.
      if (const auto* r = std::get_if<CTTNode>(&n)) clearsCustomGrid |= r->clearPrevCustomTileTypes;
      const auto* g = std::get_if<GONode>(&n);
      if (!g) continue;
      always |= g->alwaysPlace;
      // The three ways to place an object exclude each other: alwaysPlace wins, and otherwise
      // placeSolitary decides between one pick and several. Each node therefore sets exactly one
      // of these flags.
      severalPick |= !g->alwaysPlace && !g->placeSolitary;
      singlePick |= !g->alwaysPlace && g->placeSolitary;
      // A weight of 1 does not count, as equal weights would not show that the theme weighs its
      // choices.
      weights |= g->tileProbability != 1.0f;
      randomOffsets |= g->randomizeOffset;
      grouping |= !g->gameObjectTile;
      inherited |= g->inheritParentOffset;
      inverted |= g->invertRotation;
      footprints |= g->markOnCustomTileTypeMap && g->customTilePattern != 0;
      stamps |= g->addTileObject;
    }
    // A theme may have no custom tags; it then adds nothing to the flags and the count below.
    if (!t.customTileTagFile) return;
    const CustomTileTags& c = *t.customTileTagFile;
    customTags += static_cast<int>(c.customTitleTags.size());
    for (std::size_t i = 0; i < c.customTitleTags.size(); ++i) {
      // The tag names, patterns and switches are parallel lists, and index i means the same tag in
      // each of them.
      const auto& test = c.customTitleTagPatterns[i];
      // Fatal, because the size of the pattern is read next. It leaves only this function; the
      // calling test goes on.
      ASSERT_TRUE(test && test->data) << c.customTitleTags[i];
      // Nine entries are a 3 x 3 pattern, 25 a 5 x 5 one. Both switches must be on for the same
      // tag to count.
      fullTurnsEveryTurn |= test->data->size() == 9 && c.checkFullRotation[i] && c.spawnFullRotation[i];
      fiveByFive |= test->data->size() == 25;
      negating |= c.customTitleTagNegatingPatterns[i].has_value();
      EXPECT_FALSE(c.inConflict[i]) << c.customTitleTags[i] << " is switched off";
    }
  }
};

TEST(GameThemes, BothLoadCleanAndDressEveryTag) {
  for (const char* name : {"greybox_3d", "greybox_2d"}) {
    SCOPED_TRACE(name);
    LevelTheme theme = load(name);
    // The first 26 nodes are the tag roots, so the loop may index them only once the theme is
    // known to have that many.
    ASSERT_GE(theme.nodes.size(), 26u);
    for (int t = 0; t < static_cast<int>(TileTag::NUM_STATS); ++t) {
      // The list of children is optional: an absent list and an empty one both mean that the tag
      // spawns nothing.
      const auto& children = asLTNode(theme.nodes[static_cast<std::size_t>(t)]).children;
      EXPECT_TRUE(children && !children->empty()) << tileTagName(static_cast<TileTag>(t)) << " spawns nothing";
    }
  }
}

// The features are checked over both themes together, so each one has to appear in either theme
// but not in both.
TEST(GameThemes, TogetherUseEveryFeature) {
  Uses u;
  u.add(load("greybox_3d"));
  u.add(load("greybox_2d"));
  EXPECT_TRUE(u.always);
  EXPECT_TRUE(u.severalPick);
  EXPECT_TRUE(u.singlePick);
  EXPECT_TRUE(u.weights);
  EXPECT_TRUE(u.randomOffsets);
  EXPECT_TRUE(u.grouping);
  EXPECT_TRUE(u.inherited);
  EXPECT_TRUE(u.inverted);
  EXPECT_TRUE(u.footprints);
  EXPECT_TRUE(u.stamps);
  EXPECT_TRUE(u.clearsCustomGrid);
  EXPECT_TRUE(u.fullTurnsEveryTurn);
  EXPECT_TRUE(u.negating);
  EXPECT_TRUE(u.fiveByFive);
  EXPECT_GE(u.customTags, 3);
}

TEST(GameThemes, NamesAndPathsResolve) {
  // Besides a bare theme name, the loader takes a full path to a theme file.
  EXPECT_TRUE(content::loadGameTheme((content::contentDir() / "themes" / "greybox_3d.json").string()).ok());
  for (const char* bad : {"no_such_theme", "../themes/greybox_3d", "greybox 3d", ""}) {
    ThemeLoadResult r = content::loadGameTheme(bad);
    EXPECT_FALSE(r.ok()) << bad;
    // A refused name must also come with a reason, so that the caller has something to show.
    EXPECT_FALSE(r.faults.empty()) << bad;
  }
}

// Every template builds into a visible object, and copies share their meshes
// and materials, so that a dressed level is drawn instanced or batched.
TEST(GreyboxTemplates, BuildVisibleAndShareTheirDrawData) {
  content::registerTemplates();
  content::registerTemplates();  // a second call changes nothing
  eng::Engine engine;
  const auto names = content::greyboxTemplateNames();
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(eng::templates().has(name));
    // Two copies of the same template, so the loop below can compare their parts pairwise.
    eng::SceneObject* a = eng::templates().instantiate(name);
    eng::SceneObject* b = eng::templates().instantiate(name);
    ASSERT_TRUE(a && b);
    auto ra = a->getComponentsInChildren<eng::MeshRenderer>();
    auto rb = b->getComponentsInChildren<eng::MeshRenderer>();
    // Without this check a template that draws nothing would pass, as the loop would have nothing
    // to test.
    ASSERT_FALSE(ra.empty());
    ASSERT_EQ(ra.size(), rb.size());
    for (std::size_t i = 0; i < ra.size(); ++i) {
      EXPECT_TRUE(ra[i]->isVisible());
      // The two copies were made separately, so equal meshes and materials mean that they use the
      // same ones rather than building their own.
      EXPECT_EQ(ra[i]->mesh(), rb[i]->mesh());
      EXPECT_EQ(ra[i]->material(), rb[i]->material());
    }
  }
}

}  // namespace
