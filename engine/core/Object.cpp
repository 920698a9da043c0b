/*
 * Holds the per-thread counter that numbers new objects.
 */
#include "engine/core/Object.h"

namespace eng {
// Each thread starts at 1, so ids repeat across threads.
thread_local constinit std::uint64_t detail::nextObjectId = 1;
}  // namespace eng
