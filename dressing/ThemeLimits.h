#pragma once
// Size limits of theme files. Anything larger is refused with a fault rather
// than read, so no file can exhaust memory or the stack. They are far above
// what a hand-made or tool-made theme needs.
#include <cstddef>

namespace theme_limits {

inline constexpr std::size_t kMaxFileBytes = 4u * 1024u * 1024u;  // per file
inline constexpr std::size_t kMaxJsonDepth = 64;        // nested arrays and objects
inline constexpr std::size_t kMaxJsonArray = 65536;     // entries of any one array
inline constexpr std::size_t kMaxNodes = 65536;         // entries of nodes
inline constexpr std::size_t kMaxChildren = 65536;      // entries of one children list
inline constexpr std::size_t kMaxCustomTags = 4096;     // entries of each tag array
inline constexpr std::size_t kMaxStringBytes = 1024;    // names and file references
inline constexpr std::size_t kMaxReferencedFiles = 1024;  // distinct files one theme reads
inline constexpr std::size_t kMaxFaults = 100;          // listed; the rest are counted

}  // namespace theme_limits
