/*
 * Runs immediate-mode controls against the pointers and keys of one pass and draws them through
 * uidraw. beginFrame opens the pass, each control call reads input and draws on the spot, and
 * endFrame closes it. A click can span several passes, so a button notes its id under the pointer
 * that pressed it and looks for that id again at release. The gui functions forward to the current
 * UiSystem's instance and do nothing when there is none.
 */
#include "engine/ui/Gui.h"

#include <functional>

#include "engine/input/InputSystem.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiDraw.h"
#include "engine/ui/UiSystem.h"

namespace eng {

// Only per-pass state is reset here; hot_, focus_ and lastControls_ must survive, since presses,
// typing and controlAt depend on earlier passes.
void ImmediateGui::beginFrame(const InputSystem* input, bool draw) {
  input_ = input;
  draw_ = draw;
  screenH_ = input ? input->screenSize().y : 0;
  taken_.clear();
  seen_.clear();
  controls_.clear();
}

bool ImmediateGui::controlAt(Vec2 screenPoint) const {
  for (const Rect& r : lastControls_)
    if (r.contains(toGui(screenPoint))) return true;
  return false;
}

void ImmediateGui::endFrame() {
  // The finished list becomes the one controlAt searches; the older one left in controls_ is
  // cleared by the next beginFrame.
  lastControls_.swap(controls_);
  // A press released over no control is forgotten.
  if (input_)
    for (const Pointer& p : input_->pointers())
      if (p.up) hot_.erase(p.id);
  // With no input, a control called outside a pass reports nothing and the pointer cannot outlive
  // its input system.
  input_ = nullptr;
  draw_ = false;
}

// Controls are told apart by rectangle and text, and identical ones by the
// order in which they are drawn.
std::uint64_t ImmediateGui::idOf(const Rect& r, std::string_view salt) {
  // A button's rectangle and text must stay the same from press to release, or its id changes and
  // the click is lost.
  std::uint64_t h = std::hash<std::string_view>{}(salt);
  for (float f : {r.x, r.y, r.width, r.height}) h = h * 1099511628211ull ^ std::hash<float>{}(f);
  // The first use gets n = 0 and keeps the plain hash; a second identical control gets n = 1 and a
  // different id.
  int n = seen_[h]++;
  h ^= static_cast<std::uint64_t>(n) * 0x9E3779B97F4A7C15ull;
  // Zero is reserved, because focus_ uses it for no focused field.
  return h ? h : 1;
}

// Returns the pointer's id, or -2 for no press. Where controls overlap, the one called first takes
// the press.
int ImmediateGui::pressIn(const Rect& r) {
  if (!input_) return -2;
  for (const Pointer& p : input_->pointers())
    if (p.down && !taken_[p.id] && r.contains(toGui(p.position))) return p.id;
  return -2;
}

bool ImmediateGui::button(const Rect& r, std::string_view text) {
  std::uint64_t id = idOf(r, text);
  controls_.push_back(r);
  bool clicked = false, active = false, hover = false;
  if (input_) {
    // The press is recorded before releases are examined, so a press and release within one pass
    // still click.
    if (int pid = pressIn(r); pid != -2) {
      hot_[pid] = id;
      taken_[pid] = true;
    }
    for (const Pointer& p : input_->pointers()) {
      bool inside = r.contains(toGui(p.position));
      auto it = hot_.find(p.id);
      bool mine = it != hot_.end() && it->second == id;
      if (mine && p.up) {
        clicked = clicked || inside;
        hot_.erase(it);
      } else if (mine && p.held) {
        // The button stays active while held even if the pointer slides off; only the release
        // position decides the click.
        active = true;
      }
      if (p.isMouse() && inside) hover = true;
    }
  }
  if (draw_) {
    const Color& c = active ? style.buttonActive : hover ? style.buttonHover : style.button;
    uidraw::fillRect(uidraw::Layer::Foreground, r, c, style.rounding);
    uidraw::text(uidraw::Layer::Foreground, plainText(text, {false, false, style.text, style.fontSize}), r,
                 TextAnchor::MiddleCenter, false);
  }
  return clicked;
}

void ImmediateGui::label(const Rect& r, std::string_view text) { label(r, text, TextAnchor::UpperLeft); }

void ImmediateGui::label(const Rect& r, std::string_view text, TextAnchor anchor) {
  if (!draw_) return;
  uidraw::text(uidraw::Layer::Foreground, parseRichText(text, {false, false, style.text, style.fontSize}), r, anchor,
               true);
}

void ImmediateGui::box(const Rect& r, std::string_view text) {
  if (!draw_) return;
  uidraw::fillRect(uidraw::Layer::Foreground, r, style.box, style.rounding);
  if (!text.empty())
    uidraw::text(uidraw::Layer::Foreground, plainText(text, {false, false, style.text, style.fontSize}), r,
                 TextAnchor::UpperCenter, true);
}

bool ImmediateGui::textField(const Rect& r, std::string& text, std::size_t maxLength) {
  // The salt is fixed rather than the text, since typing would otherwise change the id and drop
  // the focus.
  std::uint64_t id = idOf(r, "\x01textField");
  controls_.push_back(r);
  bool changed = false;
  if (input_) {
    if (int pid = pressIn(r); pid != -2) {
      taken_[pid] = true;
      focus_ = id;
    } else if (focus_ == id) {
      for (const Pointer& p : input_->pointers())
        if (p.down && !r.contains(toGui(p.position))) focus_ = 0;
    }
    if (focus_ == id) {
      for (char c : input_->inputString()) {
        // The cast keeps UTF-8 bytes of 0x80 and above from comparing as negative where char is
        // signed.
        if (static_cast<unsigned char>(c) < 0x20) continue;
        // The limit counts bytes, not characters, and 0 means no limit.
        if (maxLength && text.size() >= maxLength) break;
        text.push_back(c);
        changed = true;
      }
      if (input_->keyDown(Key::Backspace) && !text.empty()) {
        // Remove one whole UTF-8 character.
        std::size_t n = text.size() - 1;
        while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
        // For the bytes 61 C3 A9, n starts at 2, steps back over the continuation byte to 1, and
        // the erase leaves 61.
        text.erase(n);
        changed = true;
      }
      if (input_->keyDown(Key::Return) || input_->keyDown(Key::KeypadEnter) || input_->keyDown(Key::Escape)) focus_ = 0;
    }
  }
  if (draw_) {
    uidraw::fillRect(uidraw::Layer::Foreground, r, focus_ == id ? style.fieldFocused : style.field, style.rounding);
    // The underscore marks the caret in the drawn copy only; the caller's text is untouched.
    std::string shown = focus_ == id ? text + "_" : text;
    Rect inner{r.x + 4, r.y, r.width - 8, r.height};
    uidraw::text(uidraw::Layer::Foreground, plainText(shown, {false, false, style.text, style.fontSize}), inner,
                 TextAnchor::MiddleLeft, false);
  }
  return changed;
}

namespace gui {
namespace {
ImmediateGui* current() {
  UiSystem* ui = UiSystem::current();
  return ui ? &ui->gui() : nullptr;
}
}  // namespace

bool button(const Rect& r, std::string_view text) {
  ImmediateGui* g = current();
  return g && g->button(r, text);
}
void label(const Rect& r, std::string_view text) {
  if (ImmediateGui* g = current()) g->label(r, text);
}
void label(const Rect& r, std::string_view text, TextAnchor anchor) {
  if (ImmediateGui* g = current()) g->label(r, text, anchor);
}
void box(const Rect& r, std::string_view text) {
  if (ImmediateGui* g = current()) g->box(r, text);
}
bool textField(const Rect& r, std::string& text, std::size_t maxLength) {
  ImmediateGui* g = current();
  return g && g->textField(r, text, maxLength);
}
}  // namespace gui

}  // namespace eng
