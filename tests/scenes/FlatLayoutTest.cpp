// A level is laid out flat when its theme is made of the flat templates,
// whatever the theme's file is called: the level viewer and the dressed
// level scene read it from the theme, not from its name.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "content/GameScenes.h"
#include "content/GameTheme.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "generation/LevelManager.h"
#include "scenes/LevelViewer.h"

namespace {
namespace fs = std::filesystem;

TEST(FlatLayout, ComesFromTheThemeNotItsName) {
  const fs::path dir = fs::temp_directory_path() / ("flat_layout_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path themes = content::contentDir() / "themes";
  struct Case {
    const char* from;  // a theme of content/themes
    const char* as;    // copied under this name
    bool flat;
  };
  const Case cases[] = {
      {"greybox_2d", "greybox_2d.json", true},
      {"greybox_2d", "castle.json", true},
      {"greybox_3d", "greybox_3d.json", false},
      {"greybox_3d", "my_2d_theme.json", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.as);
    const fs::path file = dir / c.as;
    fs::copy_file(themes / (std::string(c.from) + ".json"), file, fs::copy_options::overwrite_existing);
    const std::string path = file.string();
    for (const char* scene : {"LevelViewer", "DressedLevelTest"}) {
      SCOPED_TRACE(scene);
      LevelManager::instance.reset();
      eng::Engine engine;
      eng::LogCapture log;
      content::GameOptions options;
      options.theme = path.c_str();
      content::registerGameScenes(engine, options);
      ASSERT_TRUE(engine.scenes().loadScene(scene));
      engine.runFrames(2);
      ASSERT_FALSE(log.contains("refused")) << log.lines().front();
      LevelManager* lm = LevelManager::instance.get();
      ASSERT_NE(lm, nullptr);
      EXPECT_EQ(lm->is2D, c.flat);
      if (const LevelViewer* viewer = engine.findObjectOfType<LevelViewer>()) {
        EXPECT_EQ(viewer->is2D, c.flat);
      }
      LevelManager::instance.reset();
    }
  }
  fs::remove_all(dir);
}

}  // namespace
