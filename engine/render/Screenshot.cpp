#include "engine/render/Screenshot.h"

#include <stb_image_write.h>

#include <exception>

#include "engine/settings/AtomicFile.h"

namespace eng {

std::string writePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgb) {
  if (width <= 0 || height <= 0 || rgb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3)
    return "no image to write";
  // Encoded in memory, then written through the atomic writer, which checks
  // every write (stb's own file writer does not).
  std::string png;
  auto sink = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
  };
  if (!stbi_write_png_to_func(sink, &png, width, height, 3, rgb.data(), width * 3)) return "the image could not be encoded";
  try {
    writeFileAtomically(path, png, SpecialFiles::WriteInPlace);
  } catch (const std::exception& e) {
    return e.what();
  }
  return {};
}

}  // namespace eng
