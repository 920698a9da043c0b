/*
 * Caches one material per colour and keeps it for the rest of the program.
 */
#include "engine/render/Material.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>

namespace eng {

MaterialHandle Material::shared(Color color) {
  static std::mutex mutex;
  static std::map<std::array<std::uint32_t, 4>, MaterialHandle> cache;
  std::array<std::uint32_t, 4> key{};
  // Keys compare bits, so 0.0 and -0.0 give two materials.
  std::memcpy(key.data(), &color, sizeof(key));
  std::lock_guard lock(mutex);
  MaterialHandle& m = cache[key];
  if (!m) m = create(color);
  return m;
}

}  // namespace eng
