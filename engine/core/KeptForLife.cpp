#include "engine/core/KeptForLife.h"

#include <mutex>
#include <unordered_map>

namespace eng::detail {

void keepForLife(std::shared_ptr<const void> held) {
  static std::mutex mutex;
  // Never destroyed: handles that own nothing may still be read while the
  // program's statics are torn down.
  static auto* kept = new std::unordered_map<const void*, std::shared_ptr<const void>>;
  std::lock_guard<std::mutex> lock(mutex);
  kept->try_emplace(held.get(), std::move(held));
}

}  // namespace eng::detail
