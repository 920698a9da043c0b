// The level list file: the shipped one, broken ones refused with the node
// and the rule, and entries whose scenes the build lacks.
#include <gtest/gtest.h>

#include "content/GameScenes.h"
#include "content/LevelList.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

// Loads level lists from the shipped file and from literal texts, then passes good ones through
// availableIn with the scenes an engine has registered. Loading judges the list by itself;
// availableIn compares it with the build. A level without its scene keeps its place and is locked,
// while a carousel entry without one is dropped, and either leaves a line in the log. Scenes
// therefore have to be registered, and the log capture opened, before availableIn is called.
TEST(LevelList, TheShippedListLoadsAndItsLevelsAreAllInTheBuild) {
  content::LevelListResult r = content::loadGameLevelList();
  ASSERT_TRUE(r.ok()) << content::faultText(r.faults);
  eng::Engine engine;
  content::registerGameScenes(engine, {});
  // Opened only after the scenes are registered, so the line count below takes in nothing that
  // registration may log.
  eng::LogCapture log;
  const content::LevelList available = content::availableIn(*r.list, engine.scenes());
  // Equal sizes alone do not show that the scenes exist, as a level without one is kept; the
  // isLocked check in the loop does.
  ASSERT_EQ(available.levels.size(), r.list->levels.size());
  for (const auto& level : available.levels) {
    EXPECT_FALSE(level.isLocked) << level.levelToLoad;
    EXPECT_NE(level.levelImage, nullptr);
  }
  for (const auto& entry : available.carousel) EXPECT_GE(engine.scenes().buildIndexOf(entry.SceneToLoad), 0);
  // Entries waiting for their scenes are named in the log, one line each.
  EXPECT_EQ(log.lines().size(), r.list->carousel.size() - available.carousel.size());
  for (const char* s : {"LevelViewer", "one"})
    EXPECT_TRUE(std::any_of(available.carousel.begin(), available.carousel.end(),
                            [s](const AllLevelsData& d) { return d.SceneToLoad == s; }))
        << s;
}

TEST(LevelList, AMissingLevelSceneKeepsItsNumberButWaitsLocked) {
  // Scene A is used by the first and the third level, which also shows that two levels may share a
  // scene.
  content::LevelListResult r = content::loadLevelListFromString(R"({"version": 1, "levels": [
      {"levelToLoad": "A", "levelImage": "arena_sand"},
      {"levelToLoad": "Missing", "levelImage": "arena_sand"},
      {"levelToLoad": "A", "levelImage": "arena_ice"}]})");
  ASSERT_TRUE(r.ok()) << content::faultText(r.faults);
  eng::Engine engine;
  engine.scenes().addScene("A", {});
  eng::LogCapture log;
  const content::LevelList l = content::availableIn(*r.list, engine.scenes());
  // Dropping the second level would turn level 3 into level 2, so all three have to stay.
  ASSERT_EQ(l.levels.size(), 3u);
  EXPECT_FALSE(l.levels[0].isLocked);
  EXPECT_TRUE(l.levels[1].isLocked);
  EXPECT_FALSE(l.levels[2].isLocked);
  // The log counts levels from 1 while the list counts from 0, so levels[1] is level 2.
  EXPECT_TRUE(log.contains("level 2 waits locked; its scene 'Missing'"));
}

TEST(LevelList, BrokenListsAreRefusedWithTheNodeAndTheRule) {
  struct Case {
    const char* text;
    const char* fault;
  };
  const char* ok = R"({"levelToLoad": "Level1", "levelImage": "arena_sand"})";
  // A good list that lacks only its closing brace, which the last check adds.
  const std::string one = std::string(R"({"version": 1, "levels": [)") + ok + "]";
  // Faults name their node by its path, with indexes from 0: carousel[1] is the second entry, and
  // it takes the blame for repeating the scene of carousel[0].
  const Case cases[] = {
      {R"({"version": 1})", "levels.json: levels: is missing"},
      {R"({"version": 1, "levels": []})", "levels.json: levels: is empty"},
      {R"({"version": 1, "levels": [{"levelImage": "arena_sand"}]})", "levels.json: levels[0].levelToLoad: is missing"},
      {R"({"version": 1, "levels": [{"levelToLoad": "", "levelImage": "arena_sand"}]})",
       "levels.json: levels[0].levelToLoad: must not be empty"},
      {R"({"version": 1, "levels": [{"levelToLoad": "L", "levelImage": "sunset"}]})",
       "levels.json: levels[0].levelImage: is \"sunset\", which is not one of the game's pictures"},
      {R"({"version": 1, "levels": [{"levelToLoad": "L", "levelImage": "arena_sand", "isLocked": "no"}]})",
       "levels.json: levels[0].isLocked: must be"},
      {R"({"version": 1, "levels": [{"levelToLoad": "L", "levelImage": "arena_sand", "locked": true}]})",
       "levels.json: levels[0]: unknown field \"locked\""},
      {R"({"version": 1, "levels": [{"levelToLoad": "L", "levelImage": "arena_sand"}], "carousel": [
          {"LevelTitle": "A", "LevelDescription": "", "SceneToLoad": "S", "LevelSprite": "viewer"},
          {"LevelTitle": "B", "LevelDescription": "", "SceneToLoad": "S", "LevelSprite": "viewer"}]})",
       "levels.json: carousel[1].SceneToLoad: is \"S\", which an earlier entry already shows"},
      {R"({"version": 1, "levels": [{"levelToLoad": "L", "levelImage": "arena_sand"}], "carousel": [
          {"LevelDescription": "", "SceneToLoad": "S", "LevelSprite": "viewer"}]})",
       "levels.json: carousel[0].LevelTitle: is missing"},
      {R"({"version": 1, "levels": [{"levelToLoad": "L", "levelImage": "arena_sand"}], "loadingPictures": [
          {"sceneName": "L"}]})",
       "levels.json: loadingPictures[0].loadingImage: is missing"},
      {R"({"levels": [{"levelToLoad": "L", "levelImage": "arena_sand"}]})", "levels.json: version is missing"},
      {"[1, 2]", "levels.json: must be the level list (a JSON object)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    content::LevelListResult r = content::loadLevelListFromString(c.text);
    EXPECT_FALSE(r.ok());
    // A part of the message is enough, so the isLocked case can stop at "must be" and leave the
    // rest of the wording free.
    EXPECT_NE(content::faultText(r.faults).find(c.fault), std::string::npos) << content::faultText(r.faults);
  }
  // A list with one good level and no carousel or loading pictures is accepted, which shows that
  // those two are optional and that the loader does not simply refuse every text.
  EXPECT_TRUE(content::loadLevelListFromString(one + "}").ok());
}

}  // namespace
