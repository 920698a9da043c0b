// A process killed in the middle of a long run of writes leaves the old or the
// new file, never a broken one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "TempDir.h"
#include "engine/core/Log.h"
#include "engine/settings/SettingsStore.h"

namespace {
using eng::SettingsStore;
using settings_test::TempDir;

// Large enough that a kill often lands while the file is being written.
std::string payload(int n) {
  std::string s = std::to_string(n) + ":";
  while (s.size() < 200000) s += std::to_string(n) + ' ';
  return s;
}

int payloadNumber(const std::string& s) { return std::stoi(s.substr(0, s.find(':'))); }

// Writes until killed; after the first finished write it tells the parent
// through `ready`, so each round kills a writer that has made progress, however
// slow the machine.
[[noreturn]] void writeForever(const std::filesystem::path& dir, int ready) {
  try {
    SettingsStore store(dir);
    int n = store.getInt("counter", 0);
    bool told = false;
    while (true) {
      ++n;
      store.setString("payload", payload(n));
      store.setInt("counter", n);
      if (!told) told = ::write(ready, "x", 1) == 1;
    }
  } catch (...) {
  }
  ::_exit(1);
}

TEST(SettingsCrash, KilledWriterLeavesAConsistentFile) {
  TempDir dir;
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> delayMs(0, 30);

  int last = 0;
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(ready[0]);
      writeForever(dir.path(), ready[1]);
    }
    ::close(ready[1]);
    char byte = 0;
    const bool progressed = ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(rng)));
    ASSERT_EQ(::kill(pid, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(progressed && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer stopped by itself";

    eng::LogCapture log;
    SettingsStore store(dir.path());
    ASSERT_TRUE(log.lines().empty()) << log.lines().front();
    EXPECT_TRUE(dir.filesStartingWith("settings.txt.broken").empty());
    EXPECT_TRUE(dir.filesStartingWith("settings.txt.tmp").empty()) << "stale temporary file kept";

    // The counter is written after the payload, so it equals the payload's
    // number or lags one behind; each round adds at least one full pair.
    ASSERT_TRUE(store.hasKey("payload"));
    const std::string p = store.getString("payload");
    const int n = payloadNumber(p);
    ASSERT_EQ(p, payload(n));
    const int counter = store.getInt("counter", 0);
    EXPECT_TRUE(counter == n || counter == n - 1) << "counter " << counter << ", payload " << n;
    EXPECT_GT(counter, last);
    last = counter;
  }
}

}  // namespace
