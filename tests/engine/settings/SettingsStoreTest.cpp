// The store's behaviour: values survive a restart (also of a real child
// process), typed getters, deletion, failed writes, the process-wide store.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>

#include "TempDir.h"
#include "engine/settings/Settings.h"
#include "engine/settings/SettingsStore.h"

namespace {
using eng::SettingsError;
using eng::SettingsStore;
using settings_test::TempDir;

TEST(SettingsStore, ValuesSurviveReopening) {
  TempDir dir;
  {
    SettingsStore store(dir.path());
    store.setInt("LastLevel", 4);
    store.setFloat("_SoundsValue", 0.3f);
    store.setString("CurrentSelectedCharacter", "Soldier 3");
    // Setting a key with another type replaces the entry; the int does not live on beside the
    // string.
    store.setInt("changesType", 1);
    store.setString("changesType", "now a string");
    store.setInt("overwritten", 1);
    store.setInt("overwritten", 2);
    store.save();
  }
  SettingsStore store(dir.path());
  EXPECT_EQ(store.getInt("LastLevel"), 4);
  EXPECT_EQ(store.getFloat("_SoundsValue"), 0.3f);
  EXPECT_EQ(store.getString("CurrentSelectedCharacter"), "Soldier 3");
  EXPECT_EQ(store.getString("changesType"), "now a string");
  // The key exists but now holds a string, so the int getter falls back to its default.
  EXPECT_EQ(store.getInt("changesType", -1), -1);
  EXPECT_EQ(store.getInt("overwritten"), 2);
  // Five distinct keys: the two that were set twice each count once.
  EXPECT_EQ(store.entries().size(), 5u);
}

TEST(SettingsStore, ValuesWrittenByAChildProcessAreReadByTheParent) {
  TempDir dir;
  { SettingsStore(dir.path()).setInt("coins", 10); }
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // The child reports failure through its exit code, since a failed check in its copy of the
    // test would not reach the parent. _exit also skips the destructor of the child's TempDir,
    // which would delete the directory the parent still needs.
    int code = 0;
    try {
      SettingsStore store(dir.path());
      store.setInt("coins", store.getInt("coins") + 10);
      store.setString("sceneToLoad", "LoadingScreen");
    } catch (...) {
      code = 1;
    }
    ::_exit(code);
  }
  int status = 0;
  // The parent opens its store only after the child has ended, so it reads the finished file: 10 +
  // 10 = 20 coins.
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  SettingsStore store(dir.path());
  EXPECT_EQ(store.getInt("coins"), 20);
  EXPECT_EQ(store.getString("sceneToLoad"), "LoadingScreen");
}

TEST(SettingsStore, GetterOfAnotherTypeOrMissingKeyReturnsTheDefault) {
  TempDir dir;
  SettingsStore store(dir.path());
  store.setInt("i", 7);
  store.setFloat("f", 1.5f);
  store.setString("s", "text");

  // Getters do not convert: 1.5 is not truncated to an int, and 7 is not widened to a float or
  // turned into text.
  EXPECT_EQ(store.getInt("f", -1), -1);
  EXPECT_EQ(store.getInt("s", -1), -1);
  EXPECT_EQ(store.getInt("missing", -1), -1);
  EXPECT_EQ(store.getFloat("i", -1.0f), -1.0f);
  EXPECT_EQ(store.getFloat("s", -1.0f), -1.0f);
  EXPECT_EQ(store.getFloat("missing", -1.0f), -1.0f);
  EXPECT_EQ(store.getString("i", "d"), "d");
  EXPECT_EQ(store.getString("f", "d"), "d");
  EXPECT_EQ(store.getString("missing", "d"), "d");
  EXPECT_EQ(store.getInt("missing"), 0);
  EXPECT_EQ(store.getString("missing"), "");
  // The right getter still sees the value, and keys are case-sensitive.
  EXPECT_EQ(store.getInt("i"), 7);
  EXPECT_FALSE(store.hasKey("I"));
}

TEST(SettingsStore, DeleteKeyAndDeleteAllAreWrittenThrough) {
  TempDir dir;
  {
    SettingsStore store(dir.path());
    store.setInt("a", 1);
    store.setString("b", "2");
    store.setFloat("c", 3.0f);
    EXPECT_TRUE(store.hasKey("b"));
    store.deleteKey("b");
    // Deleting a key that does not exist is allowed and does nothing.
    store.deleteKey("never there");
    EXPECT_FALSE(store.hasKey("b"));
    EXPECT_EQ(store.getString("b", "gone"), "gone");
  }
  {
    SettingsStore store(dir.path());
    EXPECT_TRUE(store.hasKey("a"));
    EXPECT_FALSE(store.hasKey("b"));
    EXPECT_TRUE(store.hasKey("c"));
    store.deleteAll();
    EXPECT_FALSE(store.hasKey("a"));
  }
  // A new store sees the deletions although save() was never called.
  EXPECT_TRUE(SettingsStore(dir.path()).entries().empty());
}

TEST(SettingsStore, FailedWriteThrowsNamingTheKeyAndChangesNothing) {
  TempDir dir;
  SettingsStore store(dir.path());
  store.setInt("kept", 1);
  store.setString("doomed", "old");
  // A non-empty directory in place of the file makes the rename fail, even
  // for root.
  std::filesystem::remove(store.filePath());
  // The directory needs content because a rename may replace an empty one.
  std::filesystem::create_directories(store.filePath() / "blocker");

  // A plain try block, because the message is checked as well as the type: it must contain the key
  // in quotes.
  try {
    store.setInt("kept", 2);
    FAIL() << "expected SettingsError";
  } catch (const SettingsError& e) {
    EXPECT_NE(std::string(e.what()).find("\"kept\""), std::string::npos) << e.what();
  }
  // The value in memory must still match the last successful write, so the failed 2 is not
  // visible. The same holds below for a new key, a deletion and deleteAll.
  EXPECT_EQ(store.getInt("kept"), 1);
  EXPECT_THROW(store.setInt("new key", 3), SettingsError);
  EXPECT_FALSE(store.hasKey("new key"));
  EXPECT_THROW(store.deleteKey("doomed"), SettingsError);
  EXPECT_EQ(store.getString("doomed"), "old");
  EXPECT_THROW(store.deleteAll(), SettingsError);
  // Both entries, "kept" and "doomed", are still there after four failed changes.
  EXPECT_EQ(store.entries().size(), 2u);
  EXPECT_NO_THROW(store.setInt("kept", 1)) << "an unchanged value needs no write";
  // Each failed write must also clean up its temporary file.
  EXPECT_TRUE(dir.filesStartingWith("settings.txt.tmp").empty());
}

TEST(SettingsStore, ProcessWideStoreIsOpenedByTheProgram) {
  TempDir dir;
  // The store is shared by the whole process, so the test first closes whatever may be open and
  // closes its own at the end.
  eng::closeSettings();
  EXPECT_FALSE(eng::settingsOpen());
  // Access before opening throws instead of opening a store at some default place.
  EXPECT_THROW(eng::settings(), SettingsError);

  // The "data" directory does not exist yet; opening the store creates it.
  eng::openSettings(dir.path() / "data");
  eng::settings().setInt("actoual_level", 3);
  EXPECT_EQ(eng::settings().filePath(), dir.path() / "data" / "settings.txt");
  eng::closeSettings();

  // Opening again after the close makes the value come from the file, not from memory.
  eng::openSettings(dir.path() / "data");
  EXPECT_EQ(eng::settings().getInt("actoual_level"), 3);
  eng::closeSettings();
}

}  // namespace
