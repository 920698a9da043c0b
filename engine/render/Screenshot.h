#pragma once
// Writing images as PNG files.
#include <string>
#include <vector>

namespace eng {

// rgb: rows of width * 3 bytes, top row first. Returns an empty string on
// success, else what went wrong.
std::string writePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgb);

}  // namespace eng
