// The atomic writer on every kind of target: new and existing files, links,
// a stranger's file with the temporary name, pipes, devices, directories,
// and a write that fails half-way.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <thread>

#include "TempDir.h"
#include "engine/settings/AtomicFile.h"
#include "engine/settings/SettingsError.h"

namespace {
namespace fs = std::filesystem;
using eng::SpecialFiles;
using settings_test::readFile;
using settings_test::TempDir;
using settings_test::writeFile;

mode_t modeOf(const fs::path& p) {
  struct stat st{};
  return ::stat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST(AtomicFile, RegularFilesAreReplacedWholeAndLinksFollowed) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& dir)> before;  // sets up dir/"out"
    const char* lands;                                // where the content ends up
  };
  const std::vector<Case> cases = {
      {"new file", [](const fs::path&) {}, "out"},
      {"existing file", [](const fs::path& d) { writeFile(d / "out", "old text that is longer"); }, "out"},
      {"link to a file",
       [](const fs::path& d) {
         writeFile(d / "real", "old");
         fs::create_symlink("real", d / "out");
       },
       "real"},
      {"link to a link in another folder",
       [](const fs::path& d) {
         fs::create_directory(d / "sub");
         writeFile(d / "sub" / "real", "old");
         fs::create_symlink("real", d / "sub" / "hop");
         fs::create_symlink("sub/hop", d / "out");
       },
       "sub/real"},
      {"dangling link", [](const fs::path& d) { fs::create_symlink("made", d / "out"); }, "made"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    c.before(dir.path());
    const bool wasLink = fs::is_symlink(dir.path() / "out");
    // A file of the user's with the name a writer tries first stays untouched.
    writeFile(eng::tempPathFor(dir.path() / c.lands), "the user's own");
    eng::writeFileAtomically(dir.path() / "out", "new");
    EXPECT_EQ(readFile(dir.path() / c.lands), "new");
    EXPECT_EQ(fs::is_symlink(dir.path() / "out"), wasLink);
    EXPECT_EQ(readFile(eng::tempPathFor(dir.path() / c.lands)), "the user's own");
    EXPECT_FALSE(fs::exists(eng::tempPathFor(dir.path() / c.lands, 2))) << "temporary file left behind";
  }
}

TEST(AtomicFile, AReplacedFileKeepsItsPermissions) {
  TempDir dir;
  const fs::path file = dir.path() / "private";
  writeFile(file, "old");
  ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
  eng::writeFileAtomically(file, "new");
  EXPECT_EQ(modeOf(file), 0600u);
  EXPECT_EQ(readFile(file), "new");
}

TEST(AtomicFile, SpecialFilesAreWrittenInPlaceOrRefusedNeverReplaced) {
  TempDir dir;
  const fs::path fifo = dir.path() / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string received;
  std::thread reader([&] { received = readFile(fifo); });
  eng::writeFileAtomically(fifo, "through the pipe", SpecialFiles::WriteInPlace);
  reader.join();
  EXPECT_EQ(received, "through the pipe");
  EXPECT_EQ(fs::status(fifo).type(), fs::file_type::fifo);

  // The settings store's mode: only regular files.
  EXPECT_THROW(eng::writeFileAtomically(fifo, "x", SpecialFiles::Refuse), eng::SettingsError);
  EXPECT_EQ(fs::status(fifo).type(), fs::file_type::fifo);
  fs::create_directory(dir.path() / "folder");
  EXPECT_THROW(eng::writeFileAtomically(dir.path() / "folder", "x", SpecialFiles::WriteInPlace), eng::SettingsError);

  // The always-full device: the failed write is reported and the node stays.
  if (fs::status("/dev/full").type() == fs::file_type::character) {
    try {
      eng::writeFileAtomically("/dev/full", "x", SpecialFiles::WriteInPlace);
      ADD_FAILURE() << "a write to /dev/full succeeded";
    } catch (const eng::SettingsError& e) {
      EXPECT_NE(std::string(e.what()).find("No space left"), std::string::npos) << e.what();
    }
    EXPECT_EQ(fs::status("/dev/full").type(), fs::file_type::character);
  }
}

// A write that fails half-way (here: past the process's file size limit)
// leaves the old file whole and no temporary file. Run in a child process,
// whose limit goes with it.
TEST(AtomicFile, AFailedWriteLeavesTheOldFileWhole) {
  TempDir dir;
  const fs::path file = dir.path() / "level.json";
  writeFile(file, "old content");
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    int code = 1;
    try {
      eng::AtomicFileWriter writer(file);
      writer.write(std::string(1000, 'a'));
      writer.write(std::string(8192, 'b'));
      writer.commit();
    } catch (const eng::SettingsError& e) {
      code = std::string(e.what()).find("level.json") != std::string::npos ? 0 : 2;
    }
    ::_exit(code);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed write was not reported";
  EXPECT_EQ(readFile(file), "old content");
  EXPECT_TRUE(dir.filesStartingWith("level.json.tmp").empty());
}

TEST(AtomicFile, ALoopOfLinksIsRefused) {
  TempDir dir;
  fs::create_symlink("b", dir.path() / "a");
  fs::create_symlink("a", dir.path() / "b");
  EXPECT_THROW(eng::writeFileAtomically(dir.path() / "a", "x"), eng::SettingsError);
  EXPECT_TRUE(fs::is_symlink(dir.path() / "a"));
}

}  // namespace
