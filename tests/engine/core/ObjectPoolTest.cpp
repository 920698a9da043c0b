// The object pool (storage of objects, components and Ref tokens) and the
// pieces of an object it made small: the Ref token's count and the
// component list that keeps its first entries inline.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "CoreFixture.h"
#include "engine/core/ObjectPool.h"

namespace {

using coretest::CoreTest;
using coretest::Recorder;

TEST(ObjectPool, EverySizeGetsAlignedStorageOfItsOwnThatIsReused) {
  for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{15}, std::size_t{16}, std::size_t{17},
                           std::size_t{100}, std::size_t{176}, eng::pool::kLargest, eng::pool::kLargest + 1,
                           std::size_t{4096}}) {
    SCOPED_TRACE("size " + std::to_string(size));
    std::vector<unsigned char*> taken;
    for (int i = 0; i < 300; ++i) {
      auto* p = static_cast<unsigned char*>(eng::pool::allocate(size));
      ASSERT_EQ(reinterpret_cast<std::uintptr_t>(p) % 16, 0u);
      std::memset(p, i & 0xff, size);
      taken.push_back(p);
    }
    // No two entries overlap: each still holds what was written into it.
    for (int i = 0; i < 300; ++i)
      for (std::size_t b = 0; b < size; ++b) ASSERT_EQ(taken[static_cast<std::size_t>(i)][b], i & 0xff);
    std::set<unsigned char*> given(taken.begin(), taken.end());
    for (unsigned char* p : taken) eng::pool::release(p, size);
    if (eng::pool::enabled() && size <= eng::pool::kLargest) {
      // What was given back is served again before anything new.
      for (int i = 0; i < 300; ++i) {
        void* p = eng::pool::allocate(size);
        EXPECT_TRUE(given.count(static_cast<unsigned char*>(p)));
        taken[static_cast<std::size_t>(i)] = static_cast<unsigned char*>(p);
      }
      for (unsigned char* p : taken) eng::pool::release(p, size);
    }
  }
}

TEST(ObjectPool, StorageCrossesThreadsAndOutlivesTheThreadThatTookIt) {
  if (!eng::pool::enabled()) GTEST_SKIP() << "the pool is off under the sanitizer";
  constexpr std::size_t kSize = 208;  // a size nothing else in this test program uses
  // Taken on a thread that ends, given back here: it serves this thread next.
  std::vector<void*> fromThread;
  std::thread([&] {
    for (int i = 0; i < 50; ++i) fromThread.push_back(eng::pool::allocate(kSize));
  }).join();
  for (void* p : fromThread) eng::pool::release(p, kSize);
  EXPECT_EQ(eng::pool::allocate(kSize), fromThread.back());
  eng::pool::release(fromThread.back(), kSize);

  // What a thread gave back before it ended passes to a thread that starts later.
  std::set<void*> leftBehind;
  std::thread([&] {
    std::vector<void*> mine;
    for (int i = 0; i < 50; ++i) mine.push_back(eng::pool::allocate(kSize + 16));
    for (void* p : mine) {
      leftBehind.insert(p);
      eng::pool::release(p, kSize + 16);
    }
  }).join();
  void* reused = nullptr;
  std::thread([&] {
    reused = eng::pool::allocate(kSize + 16);
    eng::pool::release(reused, kSize + 16);
  }).join();
  EXPECT_TRUE(leftBehind.count(reused));
}

// A thread that ends passes the unused end of its block on whole: a later
// thread is served from it, and never over what the first thread still holds.
TEST(ObjectPool, TheUnusedEndOfAnEndedThreadsBlockServesLaterThreads) {
  if (!eng::pool::enabled()) GTEST_SKIP() << "the pool is off under the sanitizer";
  constexpr std::size_t kSize = 240;  // a size nothing else in this test program takes on a thread
  std::vector<unsigned char*> kept;
  std::thread([&] {
    for (int i = 0; i < 3; ++i) {
      kept.push_back(static_cast<unsigned char*>(eng::pool::allocate(kSize)));
      std::memset(kept.back(), 0xA0 + i, kSize);
    }
  }).join();
  std::vector<unsigned char*> later;
  std::thread([&] {
    for (int i = 0; i < 2000; ++i) {
      later.push_back(static_cast<unsigned char*>(eng::pool::allocate(kSize)));
      std::memset(later.back(), 0x11, kSize);
    }
  }).join();
  EXPECT_EQ(std::set<unsigned char*>(later.begin(), later.end()).size(), later.size());
  for (int i = 0; i < 3; ++i)
    for (std::size_t b = 0; b < kSize; ++b) ASSERT_EQ(kept[static_cast<std::size_t>(i)][b], 0xA0 + i);
  const unsigned char* restBegin = kept.back() + kSize;
  EXPECT_TRUE(std::any_of(later.begin(), later.end(), [&](unsigned char* p) { return p == restBegin; }));
  for (unsigned char* p : later) eng::pool::release(p, kSize);
  for (unsigned char* p : kept) eng::pool::release(p, kSize);
}

TEST(ObjectPool, ListsGrowFromThePoolPastItsLargestSizeAndBack) {
  std::vector<std::uint64_t, eng::pool::Allocator<std::uint64_t>> list;
  for (std::uint64_t i = 0; i < 1000; ++i) list.push_back(i * 7);  // past 512 bytes: the general heap
  auto copy = list;
  list.resize(10);
  list.shrink_to_fit();  // back into the pool
  for (std::uint64_t i = 0; i < 10; ++i) EXPECT_EQ(list[i], i * 7);
  for (std::uint64_t i = 0; i < 1000; ++i) ASSERT_EQ(copy[i], i * 7);
}

TEST_F(CoreTest, RefsCopiedMovedAndAssignedAllReadNullOnceTheTargetGoes) {
  auto& obj = engine.createObject("Target");
  eng::Ref<eng::SceneObject> a = obj;
  eng::Ref<eng::SceneObject> b = a;             // copy
  eng::Ref<eng::SceneObject> c = std::move(b);  // move
  eng::Ref<eng::SceneObject> d;
  d = a;                                        // copy-assign
  eng::Ref<eng::SceneObject> e = engine.createObject("Other");
  e = d;                                        // replaces a live one
  std::vector<eng::Ref<eng::SceneObject>> many(100, a);
  EXPECT_FALSE(b);
  for (auto* r : {&a, &c, &d, &e}) EXPECT_EQ(r->get(), &obj);
  a.reset();
  EXPECT_FALSE(a);
  eng::destroy(&obj);
  engine.runFrames(1);
  for (auto* r : {&c, &d, &e}) EXPECT_FALSE(*r);
  for (auto& r : many) EXPECT_EQ(r.get(), nullptr);
  // A Ref made after its target was destroyed, from a copy, reads null too.
  eng::Ref<eng::SceneObject> late = c;
  EXPECT_FALSE(late);
}

TEST_F(CoreTest, ComponentsKeepTheirOrderBeyondTheInlineOnesAndWhenOneGoes) {
  for (int n : {1, 3, 4, 9}) {
    SCOPED_TRACE(std::to_string(n) + " components");
    auto& obj = engine.createObject("Holder");
    std::vector<Recorder*> added;
    for (int i = 0; i < n; ++i)
      added.push_back(&obj.addComponent<Recorder>(journal, std::string("r").append(std::to_string(i))));
    ASSERT_EQ(obj.components().size(), added.size());
    for (std::size_t i = 0; i < added.size(); ++i) EXPECT_EQ(obj.components()[i].get(), added[i]);
    // The middle one goes; the others keep their order.
    const std::size_t middle = static_cast<std::size_t>(n / 2);
    eng::destroy(added[middle]);
    engine.runFrames(1);
    added.erase(added.begin() + static_cast<std::ptrdiff_t>(middle));
    std::vector<eng::Component*> left;
    for (const auto& c : obj.components()) left.push_back(c.get());
    EXPECT_EQ(left, std::vector<eng::Component*>(added.begin(), added.end()));
    eng::destroy(&obj);
    engine.runFrames(1);
  }
}

}  // namespace
