/*
 * Draws the scene with OpenGL from a render queue and a per-camera visible set. prepare must bring
 * the static batches up to date before drawCamera, whose static runs index into them; drawCamera
 * uploads the camera's instance matrices, clears, then draws static batches and instanced groups,
 * or one object at a time. An offscreen camera lands in a texture target found by its image size,
 * and applyEffects with the same camera then carries that picture to the window. Meshes are
 * uploaded on first use and stay cached until collectGarbage finds no other owner. A GL context
 * must be current throughout.
 */
#include "engine/render/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/FrameStats.h"
#include "engine/render/GlProgram.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/ImageEffectShader.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Shaders.h"

namespace eng {
namespace {

// Colours are given as seen (sRGB); lighting works on linear values.
float toLinear(float c) { return std::pow(std::max(c, 0.0f), 2.2f); }
// Alpha is dropped. A channel of 0.5 becomes about 0.22, and negative channels count as 0.
Vec3 linear(Color c) { return {toLinear(c.r), toLinear(c.g), toLinear(c.b)}; }

// Writes to the program in use, so p.use() must come first. A name the program lacks gives
// location -1, which GL ignores.
void setVec3(const GlProgram& p, const char* name, Vec3 v) { glUniform3f(p.uniform(name), v.x, v.y, v.z); }

// Instance placements go to the GPU as the matrices are laid out in memory.
static_assert(sizeof(Mat4) == 16 * sizeof(float));

// Plain GL names with no destructor: whoever drops an entry must call freeGeometry first.
struct GpuMesh {
  MeshHandle keep;  // keeps the key valid while the copy exists
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei count = 0;
};

struct GpuBatch {
  MaterialHandle material;
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei count = 0;
};

// Fills the three names with a new vertex array and its buffers: attribute 0 is the position, 1
// the normal. Leaves no vertex array bound, so callers bind theirs after any upload.
void uploadGeometry(GLuint& vao, GLuint& vbo, GLuint& ibo, const std::vector<Vertex>& v,
                    const std::vector<std::uint32_t>& idx) {
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &vbo);
  glGenBuffers(1, &ibo);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(Vertex)), v.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, normal)));
  // The index buffer binding is stored in the bound vertex array, so this must come before the
  // array is unbound; drawing then needs the vertex array alone.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(std::uint32_t)), idx.data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);
}

void freeGeometry(GLuint& vao, GLuint& vbo, GLuint& ibo) {
  glDeleteVertexArrays(1, &vao);
  glDeleteBuffers(1, &vbo);
  glDeleteBuffers(1, &ibo);
  vao = vbo = ibo = 0;
}

// A colour texture with an optional depth buffer, for the image effects.
struct Target {
  GLuint fbo = 0, color = 0, depth = 0;
  int width = 0, height = 0;
  // Keeps the target while the size is unchanged, otherwise rebuilds it and leaves it bound.
  // withDepth counts only when building, so one target must be asked for with the same value each
  // time.
  void ensure(int w, int h, bool withDepth) {
    if (fbo && w == width && h == height) return;
    release();
    width = w;
    height = h;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glGenTextures(1, &color);
    glBindTexture(GL_TEXTURE_2D, color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Effects that sample past the border get the edge pixel again instead of the opposite side.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    if (withDepth) {
      glGenRenderbuffers(1, &depth);
      glBindRenderbuffer(GL_RENDERBUFFER, depth);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      logLine("render: the image-effect target is incomplete");
  }
  // Zeroes the names and size, so a second call does nothing and the next ensure builds anew.
  void release() {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (color) glDeleteTextures(1, &color);
    if (depth) glDeleteRenderbuffers(1, &depth);
    fbo = color = depth = 0;
    width = height = 0;
  }
};

// One compiled effect, kept by shader name. A failed build is remembered through broken, so the
// same source is not compiled again at every frame.
struct EffectProgram {
  std::string body;  // the source it was built from, to notice a re-registered shader
  GlProgram program;
  std::vector<std::pair<std::string, GLint>> floats;
  bool broken = false;
};

}  // namespace

struct GlRenderer::Impl {
  GlProgram instanced;
  GlProgram single;
  GlProgram copy;
  std::unordered_map<const Mesh*, GpuMesh> meshes;
  std::vector<GpuBatch> batches;
  // Static revision the batches were uploaded from; the starting value stands for none yet.
  std::uint64_t batchRevision = ~0ull;
  GLuint instanceBuffer = 0;
  // Size in bytes of the instance buffer's storage; it grows but does not shrink.
  GLsizeiptr instanceCapacity = 0;
  // The core profile refuses to draw without a bound vertex array, even when the vertices take no
  // attributes, as in the effect passes.
  GLuint emptyVao = 0;
  // The image effects' targets, one pair per camera image size: cameras of
  // different sizes in one frame (a map in a corner of the screen) each keep
  // theirs, instead of one pair being rebuilt at every camera of the frame.
  struct EffectTargets {
    Target scene, pingPong;
  };
  std::map<std::pair<int, int>, EffectTargets> targets;
  EffectTargets& targetsFor(int width, int height) {
    // Sizes left behind by a resized window are let go.
    constexpr std::size_t kMostSizes = 4;
    // With four sizes held, a fifth lets all four go and starts over, while a size already held
    // releases nothing. So applyEffects gets the very target drawCamera has just filled.
    // References from earlier calls die when the sizes are released.
    if (targets.size() >= kMostSizes && !targets.count({width, height})) releaseTargets();
    return targets[{width, height}];
  }
  void releaseTargets() {
    // Target has no destructor, so the GL objects must be released before the map forgets their
    // names.
    for (auto& [size, t] : targets) {
      t.scene.release();
      t.pingPong.release();
    }
    targets.clear();
  }
  std::unordered_map<std::string, EffectProgram> effects;
  std::set<std::string> reported;  // effect problems already logged

  // Finds the GPU copy by the mesh's address, uploading it the first time. The copy is not
  // refreshed afterwards. The reference survives later insertions, but not the entry's removal by
  // collectGarbage.
  GpuMesh& mesh(const MeshHandle& m) {
    auto it = meshes.find(m.get());
    if (it != meshes.end()) return it->second;
    GpuMesh g;
    g.keep = m;
    g.count = static_cast<GLsizei>(m->indices().size());
    uploadGeometry(g.vao, g.vbo, g.ibo, m->vertices(), m->indices());
    return meshes.emplace(m.get(), g).first->second;
  }

  // Sets what is the same for a whole pass: camera, light and fog. Uniforms belong to a program,
  // so drawCamera calls this once for each program it uses.
  void setupPass(const CameraDraw& cam, const Environment& env, const LightDraw& light, const GlProgram& p) {
    p.use();
    Mat4 vp = cam.projection * cam.view;
    glUniformMatrix4fv(p.uniform("uViewProjection"), 1, GL_FALSE, vp.m);
    setVec3(p, "uAmbient", linear(env.ambientLight));
    // Without a light its colour is black, leaving the shader no special case to handle.
    Vec3 lc = light.present ? linear(light.color) * light.intensity : Vec3{};
    setVec3(p, "uLightColor", lc);
    setVec3(p, "uLightDirection", light.direction.normalized());
    setVec3(p, "uCameraPosition", cam.position);
    int mode = 0;
    // Mode 0 is no fog, 1 linear, 2 exponential, and 3 any other fog mode.
    if (env.fog) mode = env.fogMode == FogMode::Linear ? 1 : env.fogMode == FogMode::Exponential ? 2 : 3;
    glUniform1i(p.uniform("uFogMode"), mode);
    setVec3(p, "uFogColor", linear(env.fogColor));
    glUniform3f(p.uniform("uFogParams"), env.fogStartDistance, env.fogEndDistance, env.fogDensity);
  }

  void setMaterial(const GlProgram& p, const Material& m) {
    setVec3(p, "uColor", linear(m.color()));
    setVec3(p, "uEmission", linear(m.emission()));
  }

  // Returns the program for a named effect, building it when its source is new or has changed.
  // Null means the caller should copy the picture through unchanged.
  EffectProgram* effectProgram(const std::string& name) {
    const ImageEffectShader* src = findImageEffectShader(name);
    if (!src) {
      // The insertion succeeds once per name, so a missing shader is logged once and not at every
      // frame.
      if (reported.insert(name).second) logLine("render: no image-effect shader named '" + name + "'; passed through");
      return nullptr;
    }
    EffectProgram& e = effects[name];
    if (e.program && e.body == src->fragmentBody) return &e;
    // Source that failed before is refused quietly; a re-registered shader with another body gets
    // a new try.
    if (e.broken && e.body == src->fragmentBody) return nullptr;
    // Recorded before compiling, so that a failure is tied to this source as well.
    e.body = src->fragmentBody;
    e.floats.clear();
    try {
      e.program = GlProgram(shaders::kFullscreenVertex, std::string(shaders::kEffectPrelude) + src->fragmentBody,
                            "image effect '" + name + "'");
      e.broken = false;
    } catch (const std::exception& ex) {
      // The throw left any program built from the previous source in place; it is dropped so that
      // it cannot pass for the new one.
      e.program = GlProgram();
      e.broken = true;
      logLine(std::string("render: ") + ex.what() + "; passed through");
      return nullptr;
    }
    // Every float uniform is a named parameter.
    GLint count = 0;
    glGetProgramiv(e.program.id(), GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
      char buf[256];
      GLsizei len = 0;
      GLint size = 0;
      GLenum type = 0;
      glGetActiveUniform(e.program.id(), static_cast<GLuint>(i), sizeof buf, &len, &size, &type, buf);
      // Arrays, vectors and samplers are left out, so _TexelSize and _MainTex, set by applyEffects
      // itself, do not become parameters. Uniforms the linked program does not use are not listed
      // by GL either.
      if (type == GL_FLOAT && size == 1) e.floats.emplace_back(buf, glGetUniformLocation(e.program.id(), buf));
    }
    return &e;
  }
};

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {
  const std::string version = "#version 330 core\n";
  // Both lit programs share their sources; the define selects the instanced variant. It has to
  // follow the version line, which GLSL wants first.
  impl_->instanced = GlProgram(version + "#define INSTANCED\n" + shaders::kLitVertex, version + shaders::kLitFragment,
                               "lit instanced");
  impl_->single = GlProgram(version + shaders::kLitVertex, version + shaders::kLitFragment, "lit");
  impl_->copy = GlProgram(shaders::kFullscreenVertex,
                          std::string(shaders::kEffectPrelude) + findImageEffectShader("Copy")->fragmentBody, "copy");
  glGenBuffers(1, &impl_->instanceBuffer);
  glGenVertexArrays(1, &impl_->emptyVao);
}

// The context must still be current here, and until the programs held by Impl are gone too.
GlRenderer::~GlRenderer() {
  Impl& m = *impl_;
  for (auto& [key, g] : m.meshes) freeGeometry(g.vao, g.vbo, g.ibo);
  for (auto& b : m.batches) freeGeometry(b.vao, b.vbo, b.ibo);
  glDeleteBuffers(1, &m.instanceBuffer);
  glDeleteVertexArrays(1, &m.emptyVao);
  m.releaseTargets();
}

void GlRenderer::prepare(const RenderQueue& queue) {
  Impl& m = *impl_;
  // Static geometry is uploaded again only when the queue's revision has moved, so calling this
  // every frame costs little.
  if (queue.staticRevision() == m.batchRevision) return;
  for (auto& b : m.batches) freeGeometry(b.vao, b.vbo, b.ibo);
  m.batches.clear();
  // Batches keep the queue's order, because the visible set names them by index.
  for (const StaticBatch& sb : queue.staticBatches()) {
    GpuBatch g;
    g.material = sb.material;
    g.count = static_cast<GLsizei>(sb.indices.size());
    uploadGeometry(g.vao, g.vbo, g.ibo, sb.vertices, sb.indices);
    m.batches.push_back(std::move(g));
  }
  m.batchRevision = queue.staticRevision();
}

void GlRenderer::drawCamera(const CameraDraw& cam, const Environment& env, const LightDraw& light,
                            const RenderQueue& queue, const VisibleSet& visible, bool perObject, FrameStats& stats) {
  Impl& m = *impl_;
  if (!perObject) {
    // This camera's instances, group by group (the matrices are already in
    // that layout); the buffer is orphaned first so that the draws of the
    // camera before it keep their data.
    glBindBuffer(GL_ARRAY_BUFFER, m.instanceBuffer);
    const auto bytes = static_cast<GLsizeiptr>(visible.matrices.size() * sizeof(Mat4));
    // Grows to at least double, so slowly rising counts do not enlarge it each time: with room for
    // 10 matrices (640 bytes), 11 need 704 and get 1280.
    if (bytes > m.instanceCapacity) m.instanceCapacity = std::max<GLsizeiptr>(bytes, m.instanceCapacity * 2);
    glBufferData(GL_ARRAY_BUFFER, m.instanceCapacity, nullptr, GL_STREAM_DRAW);
    if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, visible.matrices.data());
  }
  // Target and clear.
  if (cam.offscreen) {
    Target& scene = m.targetsFor(cam.width, cam.height).scene;
    scene.ensure(cam.width, cam.height, true);
    // The scissor test would also cut the blit below, and the clear of the target.
    glDisable(GL_SCISSOR_TEST);
    if (cam.clear != CameraClear::SolidColor) {
      // Start from what the window shows there, as a camera without effects would.
      glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, scene.fbo);
      glBlitFramebuffer(cam.x, cam.y, cam.x + cam.width, cam.y + cam.height, 0, 0, cam.width, cam.height,
                        GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, scene.fbo);
    glViewport(0, 0, cam.width, cam.height);
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(cam.x, cam.y, cam.width, cam.height);
    glScissor(cam.x, cam.y, cam.width, cam.height);
    // glClear ignores the viewport; the scissor keeps it inside this camera's rectangle.
    glEnable(GL_SCISSOR_TEST);
  }
  // Clears obey the write masks, so these must be open first.
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  if (cam.clear == CameraClear::SolidColor) {
    glClearColor(cam.background.r, cam.background.g, cam.background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (cam.clear == CameraClear::DepthOnly || cam.offscreen) {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  glDisable(GL_SCISSOR_TEST);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // left-handed world: outward-wound triangles appear clockwise

  ++stats.cameras;
  const Mat4 identity;
  if (perObject) {
    // One draw per renderer, static ones included.
    m.setupPass(cam, env, light, m.single);
    GLint model = m.single.uniform("uModel");
    auto drawEach = [&](const std::vector<InstanceGroup>& groups, const std::vector<VisibleSet::Instances>& runs,
                        const std::vector<Mat4>& matrices) {
      for (const VisibleSet::Instances& run : runs) {
        const InstanceGroup& g = groups[run.group];
        // Fetched before the vertex array is bound, since a first upload ends by unbinding it.
        GpuMesh& gm = m.mesh(g.mesh);
        m.setMaterial(m.single, *g.material);
        glBindVertexArray(gm.vao);
        for (std::size_t i = run.first; i < run.first + run.count; ++i) {
          glUniformMatrix4fv(model, 1, GL_FALSE, matrices[i].m);
          glDrawElements(GL_TRIANGLES, gm.count, GL_UNSIGNED_INT, nullptr);
          ++stats.drawCalls;
          ++stats.instances;
        }
      }
    };
    drawEach(queue.staticGroups(), visible.staticGroups, visible.staticMatrices);
    drawEach(queue.groups(), visible.groups, visible.matrices);
    glBindVertexArray(0);
    return;
  }

  m.setupPass(cam, env, light, m.single);
  glUniformMatrix4fv(m.single.uniform("uModel"), 1, GL_FALSE, identity.m);
  for (const VisibleSet::IndexRun& run : visible.staticRuns) {
    // A run whose batch has not been uploaded is skipped instead of reading past the list.
    if (run.batch >= m.batches.size()) continue;
    const GpuBatch& b = m.batches[run.batch];
    m.setMaterial(m.single, *b.material);
    glBindVertexArray(b.vao);
    // The offset is in bytes: a run starting at index 300 begins at byte 1200.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<std::uintptr_t>(run.firstIndex) * sizeof(std::uint32_t)));
    ++stats.drawCalls;
    ++stats.staticBatches;
    // One draw can show many merged objects, and each counts as an instance.
    stats.instances += run.objectCount;
  }

  m.setupPass(cam, env, light, m.instanced);
  const auto& groups = queue.groups();
  for (const VisibleSet::Instances& run : visible.groups) {
    const InstanceGroup& g = groups[run.group];
    GpuMesh& gm = m.mesh(g.mesh);
    m.setMaterial(m.instanced, *g.material);
    glBindVertexArray(gm.vao);
    // Bound again for every run, as uploading a mesh leaves that mesh's own vertex buffer bound,
    // and the pointers below take whichever buffer is bound now.
    glBindBuffer(GL_ARRAY_BUFFER, m.instanceBuffer);
    // Each run's matrices start at its own place in the shared buffer, so the pointers are set per
    // run. A run starting at matrix 10 has base 640, and attributes 2 to 5 read four floats each
    // from bytes 640, 656, 672 and 688.
    const std::size_t base = run.first * sizeof(Mat4);
    for (GLuint c = 0; c < 4; ++c) {
      glEnableVertexAttribArray(2 + c);
      glVertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4),
                            reinterpret_cast<void*>(base + c * 4 * sizeof(float)));
      // Divisor 1 moves to the next matrix per instance, not per vertex.
      glVertexAttribDivisor(2 + c, 1);
    }
    glDrawElementsInstanced(GL_TRIANGLES, gm.count, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(run.count));
    ++stats.drawCalls;
    ++stats.instanceGroups;
    stats.instances += static_cast<int>(run.count);
  }
  glBindVertexArray(0);
}

// Passes the camera's picture through its effects in order, the last one drawing to the window. It
// expects drawCamera to have filled the scene target at this size. Three effects go scene to
// pingPong, pingPong to scene, scene to window.
void GlRenderer::applyEffects(const CameraDraw& cam, const std::vector<ImageEffect*>& effects, FrameStats& stats) {
  Impl& m = *impl_;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(m.emptyVao);
  glActiveTexture(GL_TEXTURE0);
  Impl::EffectTargets& t = m.targetsFor(cam.width, cam.height);
  Target* src = &t.scene;
  // With no effects one pass still runs, a plain copy, or the offscreen picture would not reach
  // the window.
  const std::size_t n = std::max<std::size_t>(effects.size(), 1);
  for (std::size_t i = 0; i < n; ++i) {
    const bool last = i + 1 == n;
    Target* dst = src == &t.scene ? &t.pingPong : &t.scene;
    if (last) {
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      glViewport(cam.x, cam.y, cam.width, cam.height);
    } else {
      // The scene target already has this size and is kept; pingPong is built here when first
      // needed, without depth, as these passes do no depth test.
      dst->ensure(cam.width, cam.height, dst == &t.scene);
      glBindFramebuffer(GL_FRAMEBUFFER, dst->fbo);
      glViewport(0, 0, cam.width, cam.height);
    }
    EffectProgram* ep = i < effects.size() ? m.effectProgram(effects[i]->shader()) : nullptr;
    const GlProgram& p = ep ? ep->program : m.copy;
    p.use();
    glUniform1i(p.uniform("_MainTex"), 0);
    glUniform2f(p.uniform("_TexelSize"), 1.0f / static_cast<float>(cam.width), 1.0f / static_cast<float>(cam.height));
    if (ep)
      for (auto& [name, loc] : ep->floats) glUniform1f(loc, effects[i]->getFloat(name));
    // Bound after ensure, which leaves a newly built target's texture bound.
    glBindTexture(GL_TEXTURE_2D, src->color);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.effectPasses;
    src = dst;
  }
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindVertexArray(0);
}

void GlRenderer::bindWindow(int width, int height) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
}

// Covers the whole window, so the scissor must be off and depth writes on.
void GlRenderer::clearWindow(int width, int height, Color c) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(c.r, c.g, c.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Reads the window's back buffer into tightly packed RGB rows, top row first. Call it before the
// buffers are swapped, after which the back buffer's content is undefined.
void GlRenderer::readBackBuffer(int width, int height, std::vector<unsigned char>& rgb) {
  const auto w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
  std::vector<unsigned char> raw(w * h * 3);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  // By default GL pads rows to 4 bytes: a row 3 pixels wide would take 12 bytes instead of the 9
  // counted here.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, raw.data());
  // GL rows run bottom-up; images top-down.
  rgb.resize(raw.size());
  // For a height of 720, image row 0 comes from GL row 719.
  for (std::size_t y = 0; y < h; ++y)
    std::copy_n(raw.data() + (h - 1 - y) * w * 3, w * 3, rgb.data() + y * w * 3);
}

void GlRenderer::collectGarbage() {
  for (auto it = impl_->meshes.begin(); it != impl_->meshes.end();) {
    // A count of 1 means the cache holds the last handle. Erasing the entry frees the mesh too, so
    // a new mesh at the same address cannot find the old copy.
    if (it->second.keep.use_count() == 1) {
      freeGeometry(it->second.vao, it->second.vbo, it->second.ibo);
      it = impl_->meshes.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace eng
