/*
 * Checks that an RGB buffer matches its stated size, then writes it through stb_image_write.
 */
#include "engine/render/Screenshot.h"

#include <stb_image_write.h>

#include <cerrno>
#include <cstring>

namespace eng {

std::string writePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgb) {
  if (width <= 0 || height <= 0 || rgb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3)
    return "no image to write";
  // Cleared first, so that an older failure is not reported as the reason for this one.
  errno = 0;
  if (!stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3)) {
    std::string why = errno ? std::strerror(errno) : "write failed";
    return "cannot write '" + path + "': " + why;
  }
  return {};
}

}  // namespace eng
