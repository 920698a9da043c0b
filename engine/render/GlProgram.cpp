/*
 * Compiles two shader stages, links them into a program and hands out its uniform locations from a
 * cache. GL objects made on the way are deleted before a failure is thrown, so a failed build
 * leaves nothing behind in the context. An id of 0 marks an object that owns no program.
 */
#include "engine/render/GlProgram.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace eng {
namespace {

GLuint compile(GLenum stage, const std::string& source, const std::string& what) {
  GLuint s = glCreateShader(stage);
  const char* src = source.c_str();
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // The driver may report a log length of 0, so the buffer keeps at least one zero byte; c_str()
    // then ends the message at the first terminator.
    std::string log(static_cast<std::size_t>(std::max(len, 1)), '\0');
    glGetShaderInfoLog(s, len, nullptr, log.data());
    glDeleteShader(s);
    throw std::runtime_error(what + (stage == GL_VERTEX_SHADER ? ": vertex" : ": fragment") +
                             " shader does not compile: " + log.c_str());
  }
  return s;
}

}  // namespace

GlProgram::GlProgram(const std::string& vertexSource, const std::string& fragmentSource, const std::string& what) {
  GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, what);
  GLuint fs = 0;
  try {
    fs = compile(GL_FRAGMENT_SHADER, fragmentSource, what);
  } catch (...) {
    glDeleteShader(vs);
    throw;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // Attached shaders are only flagged here; GL frees them together with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
    std::string log(static_cast<std::size_t>(std::max(len, 1)), '\0');
    glGetProgramInfoLog(p, len, nullptr, log.data());
    glDeleteProgram(p);
    throw std::runtime_error(what + ": shader program does not link: " + log.c_str());
  }
  id_ = p;
}

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

// The source's id becomes 0 so that its destructor does not delete the program taken over here.
GlProgram::GlProgram(GlProgram&& o) noexcept : id_(std::exchange(o.id_, 0)), locations_(std::move(o.locations_)) {}

GlProgram& GlProgram::operator=(GlProgram&& o) noexcept {
  if (this != &o) {
    if (id_) glDeleteProgram(id_);
    id_ = std::exchange(o.id_, 0);
    locations_ = std::move(o.locations_);
  }
  return *this;
}

void GlProgram::use() const { glUseProgram(id_); }

int GlProgram::uniform(const std::string& name) const {
  auto it = locations_.find(name);
  if (it != locations_.end()) return it->second;
  int loc = glGetUniformLocation(id_, name.c_str());
  // A result of -1 is cached too, so a missing name costs one driver query.
  locations_.emplace(name, loc);
  return loc;
}

}  // namespace eng
