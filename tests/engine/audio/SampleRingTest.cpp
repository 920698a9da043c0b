// The ring between the engine thread and the device's callback thread.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/audio/SampleRing.h"

using eng::SampleRing;

// Checks the ring first on one thread, where partial writes and reads can be counted exactly, then
// with a reader and a writer running at once.
TEST(SampleRing, WritesWhatFitsAndReadsWhatIsThere) {
  SampleRing ring(6);
  ASSERT_EQ(ring.capacity(), 8u);
  std::vector<float> in{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  EXPECT_EQ(ring.write(in.data(), 10), 8u);
  std::vector<float> out(10, 0);
  EXPECT_EQ(ring.read(out.data(), 5), 5u);
  // Five of the eight slots were freed by the read, so 9 and 10 fit behind the three samples still
  // waiting.
  EXPECT_EQ(ring.write(in.data() + 8, 2), 2u);  // wraps round
  EXPECT_EQ(ring.read(out.data() + 5, 10), 5u);
  EXPECT_EQ(out, in);
  EXPECT_EQ(ring.read(out.data(), 1), 0u);
}

TEST(SampleRing, HandsOverEverySampleInOrderBetweenThreads) {
  SampleRing ring(64);
  // Below 2^24, so a float holds every index exactly.
  constexpr int kTotal = 200000;
  std::vector<float> got;
  got.reserve(kTotal);
  std::thread reader([&] {
    // Chunks of 37 and 29 share no factor with 64, so the wrap falls at shifting places within a
    // chunk.
    float buf[37];
    while (static_cast<int>(got.size()) < kTotal) {
      std::size_t n = ring.read(buf, 37);
      got.insert(got.end(), buf, buf + n);
      if (n == 0) std::this_thread::yield();
    }
  });
  int next = 0;
  float buf[29];
  while (next < kTotal) {
    int n = std::min(29, kTotal - next);
    for (int i = 0; i < n; ++i) buf[i] = static_cast<float>(next + i);
    int done = 0;
    while (done < n) {
      done += static_cast<int>(ring.write(buf + done, static_cast<std::size_t>(n - done)));
      if (done < n) std::this_thread::yield();
    }
    next += n;
  }
  reader.join();
  for (int i = 0; i < kTotal; ++i) ASSERT_EQ(got[i], static_cast<float>(i)) << i;
}
