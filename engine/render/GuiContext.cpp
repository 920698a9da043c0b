/*
 * Takes one Dear ImGui context through its frames, with a window's backends or without any. ImGui
 * works on a global current context, so the methods that call it select their own first, which
 * lets several instances exist side by side.
 */
#include "engine/render/GuiContext.h"

#include <SDL.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include <algorithm>

#include "engine/render/Window.h"

namespace eng {
namespace {

ImGuiContext* makeContext() {
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGuiContext* ctx = ImGui::CreateContext();
  ImGui::SetCurrentContext(ctx);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no imgui.ini next to the program
  io.LogFilename = nullptr;
  ImGui::StyleColorsDark();
  // A context that was already current stays so; the first one made remains selected.
  ImGui::SetCurrentContext(previous ? previous : ctx);
  return ctx;
}

}  // namespace

GuiContext::GuiContext(int width, int height) : context_(makeContext()) {
  makeCurrent();
  setDisplaySize(width, height);
  ImGuiIO& io = ImGui::GetIO();
  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  // NewFrame needs a built atlas, and headless there is no renderer backend to build it.
  io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);  // builds the font atlas
  io.Fonts->SetTexID(nullptr);
}

GuiContext::GuiContext(Window& window) : window_(&window), context_(makeContext()) {
  makeCurrent();
  ImGui_ImplSDL2_InitForOpenGL(window.sdlWindow(), window.glContext());
  ImGui_ImplOpenGL3_Init("#version 330 core");
  listener_ = window.addEventListener([this](const SDL_Event& e) {
    makeCurrent();
    ImGui_ImplSDL2_ProcessEvent(&e);
  });
}

GuiContext::~GuiContext() {
  makeCurrent();
  // An open frame is closed before the backends and the context go away.
  if (inFrame_) ImGui::EndFrame();
  if (window_) {
    // The listener captures this, so it must be gone before the object is.
    window_->removeEventListener(listener_);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
  }
  ImGui::DestroyContext(context_);
}

void GuiContext::makeCurrent() const { ImGui::SetCurrentContext(context_); }

void GuiContext::setDisplaySize(int width, int height) {
  // Keeps both sides at one pixel or more.
  width_ = std::max(1, width);
  height_ = std::max(1, height);
}

void GuiContext::beginFrame(float dt) {
  makeCurrent();
  // A frame left open is dropped undrawn, because NewFrame must not follow another without an end.
  if (inFrame_) ImGui::EndFrame();
  ImGuiIO& io = ImGui::GetIO();
  if (window_) {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
  } else {
    io.DisplaySize = ImVec2(static_cast<float>(width_), static_cast<float>(height_));
    io.DisplayFramebufferScale = ImVec2(1, 1);
  }
  io.DeltaTime = dt > 0 ? dt : 1.0f / 60.0f;
  ImGui::NewFrame();
  inFrame_ = true;
}

void GuiContext::endFrame() {
  if (!inFrame_) return;
  makeCurrent();
  ImGui::Render();
  inFrame_ = false;
  if (window_) ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace eng
