#pragma once
// Long end-to-end runs (whole levels played, many seeds swept) take minutes
// under the sanitizers and find nothing there that the short tests miss, so
// they run in the Release pass only. Put DG_LONG_RUN() first in such a test.
#include <gtest/gtest.h>

#if defined(DG_SANITIZE_BUILD)
#define DG_LONG_RUN() GTEST_SKIP() << "long run: Release pass only"
#else
#define DG_LONG_RUN() (void)0
#endif
