#pragma once
// An OpenGL shader program built from vertex and fragment sources, with its
// uniform locations looked up once. Needs a current GL context for its whole life.
#include <string>
#include <unordered_map>

namespace eng {

class GlProgram {
 public:
  GlProgram() = default;
  // Throws std::runtime_error with the driver's log when a stage or the link fails.
  GlProgram(const std::string& vertexSource, const std::string& fragmentSource, const std::string& what);
  ~GlProgram();
  GlProgram(GlProgram&& o) noexcept;
  GlProgram& operator=(GlProgram&& o) noexcept;
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  unsigned id() const { return id_; }
  explicit operator bool() const { return id_ != 0; }
  void use() const;
  // Location of a uniform, -1 when the program has none of that name.
  int uniform(const std::string& name) const;

 private:
  unsigned id_ = 0;
  mutable std::unordered_map<std::string, int> locations_;
};

}  // namespace eng
