/*
 * Turns the laid-out UI into ImGui draw-list calls. drawFrame walks the frame's nodes from back to
 * front, flips their rectangles from y up to y down, and passes images, labels, sliders and sticks
 * to the primitives below it, which check frameOpen before touching a draw list. Text takes two
 * steps: layout splits the runs into lines of placed pieces, then drawGlyphs emits the glyph
 * quads. Nothing is kept between calls.
 */
#include "engine/ui/UiDraw.h"

#include <imgui/imgui.h>
#include <imgui/imgui_internal.h>

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "engine/core/SceneObject.h"
#include "engine/input/TouchStick.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiFrame.h"

namespace eng::uidraw {
namespace {

ImDrawList* list(Layer l) { return l == Layer::Background ? ImGui::GetBackgroundDrawList() : ImGui::GetForegroundDrawList(); }

// The extra alpha multiplies the colour's own, so 0.5 under a group at 0.5 comes out at 0.25.
ImU32 col(const Color& c, float alpha = 1) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, std::clamp(c.a * alpha, 0.0f, 1.0f)));
}

Color mul(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Screen rectangle (y up) to ImGui's (y down).
Rect flip(const Rect& r, float screenH) { return {r.x, screenH - r.y - r.height, r.width, r.height}; }

// Decodes one UTF-8 character at s[i], advancing i; malformed bytes read as '?'.
unsigned nextCodepoint(std::string_view s, std::size_t& i) {
  auto b = static_cast<unsigned char>(s[i++]);
  if (b < 0x80) return b;
  // The lead byte gives the number of continuation bytes; -1 marks a continuation byte with no
  // lead, which is consumed alone.
  int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
  if (extra < 0) return '?';
  // Keeps the payload bits of the lead byte. For E2 82 AC, extra is 2 and the mask 0x0F, so cp
  // goes 2, 130, 8364 (U+20AC).
  unsigned cp = b & (0x3Fu >> extra);
  for (int k = 0; k < extra; ++k) {
    // The offending byte is not consumed, so the next call decodes it afresh and a cut-off
    // sequence doesn't swallow the character after it.
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return '?';
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}

// Code points above 0xFFFF are looked up as '?', since ImWchar may be 16 bits wide. The result can
// be null, which both callers check.
const ImFontGlyph* glyphOf(ImFont* f, unsigned cp) {
  return f->FindGlyph(static_cast<ImWchar>(cp <= 0xFFFF ? cp : '?'));
}

float widthOf(ImFont* f, std::string_view s, const TextStyle& st) {
  float w = 0;
  for (std::size_t i = 0; i < s.size();)
    if (const ImFontGlyph* g = glyphOf(f, nextCodepoint(s, i))) w += g->AdvanceX * st.size / f->FontSize;
  // Bold is drawn a second time one pixel to the right, so a non-empty string is one pixel wider.
  return w + (st.bold && !s.empty() ? 1.0f : 0.0f);
}

// The text and style point into the runs given to layout, so those runs must outlive the lines. x
// is measured from the line's left edge.
struct Piece {
  std::string_view text;
  const TextStyle* style;
  float x, width;
};
struct Line {
  std::vector<Piece> pieces;
  float width = 0, size = 0;
};

// Places words greedily, left to right. Spaces are only added up until a word follows them on the
// same line, so those at the start or end of a line add no width and don't disturb centred or
// right-aligned text.
std::vector<Line> layout(ImFont* f, const std::vector<TextRun>& runs, float maxWidth, bool wrap) {
  std::vector<Line> lines(1);
  float pendingSpace = 0;  // spaces waiting for the next word of the line
  for (const TextRun& run : runs) {
    std::string_view t = run.text;
    std::size_t i = 0;
    while (i < t.size()) {
      if (t[i] == '\n') {
        // The run's size gives a line its height even when it holds no word, so a blank line
        // between two '\n' still takes up space.
        lines.back().size = std::max(lines.back().size, run.style.size);
        lines.emplace_back();
        pendingSpace = 0;
        ++i;
        continue;
      }
      if (t[i] == ' ') {
        // Takes off the bold pixel that widthOf adds per string; otherwise each space in bold text
        // would widen the gap by one more pixel.
        pendingSpace += widthOf(f, " ", run.style) - (run.style.bold ? 1.0f : 0.0f);
        ++i;
        continue;
      }
      std::size_t j = i;
      while (j < t.size() && t[j] != ' ' && t[j] != '\n') ++j;
      std::string_view word = t.substr(i, j - i);
      float w = widthOf(f, word, run.style);
      Line* line = &lines.back();
      // With maxWidth 100, a line of 60, a gap of 5 and a word of 40 make 105, so the word starts
      // a new line at x 0. The first word of a line is never moved, so one wider than maxWidth
      // stays whole and overflows.
      if (wrap && !line->pieces.empty() && line->width + pendingSpace + w > maxWidth) {
        lines.emplace_back();
        line = &lines.back();
        pendingSpace = 0;
      }
      float x = line->width + (line->pieces.empty() ? 0 : pendingSpace);
      line->pieces.push_back({word, &run.style, x, w});
      line->width = x + w;
      line->size = std::max(line->size, run.style.size);
      pendingSpace = 0;
      i = j;
    }
  }
  return lines;
}

void drawGlyphs(ImDrawList* dl, ImFont* f, std::string_view s, const TextStyle& st, float x, float top, float alpha) {
  const float k = st.size / f->FontSize;
  const float baseline = top + f->Ascent * k;
  // Italic shears the quad about the baseline: a corner 10 pixels above it moves 2 pixels right,
  // one below it moves left.
  const float slant = st.italic ? 0.2f : 0.0f;
  const ImU32 c = col(st.color, alpha);
  for (int pass = 0; pass < (st.bold ? 2 : 1); ++pass) {
    float cx = x + static_cast<float>(pass);
    for (std::size_t i = 0; i < s.size();) {
      const ImFontGlyph* g = glyphOf(f, nextCodepoint(s, i));
      if (!g) continue;
      if (g->Visible) {
        float x0 = cx + g->X0 * k, x1 = cx + g->X1 * k, y0 = top + g->Y0 * k, y1 = top + g->Y1 * k;
        float s0 = slant * (baseline - y0), s1 = slant * (baseline - y1);
        // PrimQuadUV writes without checking for room, so the 6 indices and 4 vertices of the quad
        // must be reserved first.
        dl->PrimReserve(6, 4);
        dl->PrimQuadUV(ImVec2(x0 + s0, y0), ImVec2(x1 + s0, y0), ImVec2(x1 + s1, y1), ImVec2(x0 + s1, y1),
                       ImVec2(g->U0, g->V0), ImVec2(g->U1, g->V0), ImVec2(g->U1, g->V1), ImVec2(g->U0, g->V1), c);
      }
      // Invisible glyphs advance the pen too, in step with widthOf; the two must agree or pieces
      // would overlap or drift apart.
      cx += g->AdvanceX * k;
    }
  }
}

// Relies on TextAnchor listing its values row by row, three to a row. LowerCenter is 7: 7 % 3 = 1
// gives 0.5 across, 7 / 3 = 2 gives 1 down.
float alignFraction(TextAnchor a, bool horizontal) {
  int i = static_cast<int>(a);
  int v = horizontal ? i % 3 : i / 3;
  return static_cast<float>(v) * 0.5f;
}

}  // namespace

// The context is tested first because there may be none without a window. WithinFrameScope comes
// from ImGui's internal header.
bool frameOpen() {
  ImGuiContext* ctx = ImGui::GetCurrentContext();
  return ctx && ctx->WithinFrameScope;
}

void fillRect(Layer layer, const Rect& r, const Color& c, float rounding) {
  if (!frameOpen() || c.a <= 0) return;
  list(layer)->AddRectFilled(ImVec2(r.x, r.y), ImVec2(r.x + r.width, r.y + r.height), col(c), rounding);
}

void circle(Layer layer, Vec2 centre, float radius, const Color& c, bool filled) {
  if (!frameOpen() || radius <= 0) return;
  if (filled)
    list(layer)->AddCircleFilled(ImVec2(centre.x, centre.y), radius, col(c));
  else
    list(layer)->AddCircle(ImVec2(centre.x, centre.y), radius, col(c), 0, 2.0f);
}

void text(Layer layer, const std::vector<TextRun>& runs, const Rect& r, TextAnchor alignment, bool wrap, float alpha) {
  if (!frameOpen() || runs.empty()) return;
  ImFont* f = ImGui::GetFont();
  if (!f || f->FontSize <= 0) return;
  std::vector<Line> lines = layout(f, runs, r.width, wrap);
  float total = 0;
  for (Line& l : lines) {
    // A line without words or a closing '\n', such as the one after a final '\n', has no size yet
    // and takes the first run's.
    if (l.size <= 0) l.size = runs.front().style.size;
    total += l.size;
  }
  ImDrawList* dl = list(layer);
  // The spare height is shared out by the anchor: 100 high with 40 of text leaves 60, so a middle
  // anchor starts 30 down. Text taller than the rectangle gives a negative share and spills over
  // both edges.
  float y = r.y + (r.height - total) * alignFraction(alignment, false);
  for (const Line& l : lines) {
    float x = r.x + (r.width - l.width) * alignFraction(alignment, true);
    for (const Piece& p : l.pieces) {
      // Pieces of smaller type sit on the line's baseline.
      float top = y + (l.size - p.style->size) * (f->Ascent / f->FontSize);
      drawGlyphs(dl, f, p.text, *p.style, x + p.x, top, alpha);
    }
    y += l.size;
  }
}

void drawFrame(const UiFrame& frame) {
  if (!frameOpen()) return;
  const float h = frame.screenSize().y;
  // The state colour of each control tints its target graphic.
  std::unordered_map<const Graphic*, Color> tint;
  for (Selectable* s : frame.selectables())
    if (Graphic* g = s->graphic()) tint[g] = s->stateColor();
  // A graphic that no control targets gets white, which leaves its colour unchanged in mul.
  auto tintOf = [&](const Graphic* g) {
    auto it = tint.find(g);
    return it == tint.end() ? Color{1, 1, 1, 1} : it->second;
  };

  for (const UiNode& n : frame.nodes()) {
    const float alpha = n.group.alpha;
    if (alpha <= 0) continue;
    const Rect r = flip(n.screenRect, h);
    for (const auto& comp : n.object->components()) {
      if (auto* img = dynamic_cast<Image*>(comp.get()); img && img->enabled()) {
        // The filled part is worked out with y up, before the flip. For a sprite it serves as the
        // clip while the picture still stretches over the whole of r, so a partial fill cuts the
        // picture instead of squeezing it.
        Rect filled = flip(img->filledRect(n.screenRect), h);
        Color c = mul(img->color, tintOf(img));
        c.a *= alpha;
        if (img->sprite)
          sprite(Layer::Background, *img->sprite, r, filled, c);
        else
          fillRect(Layer::Background, filled, c, img->cornerRadius * n.scale);
      } else if (auto* txt = dynamic_cast<Text*>(comp.get()); txt && txt->enabled() && !txt->text.empty()) {
        std::vector<TextRun> runs = txt->runs();
        Color t = tintOf(txt);
        // Sizes go from canvas units to pixels here. The runs are a local copy, so the label
        // itself isn't altered.
        for (TextRun& run : runs) {
          run.style.size *= n.scale;
          run.style.color = mul(run.style.color, t);
        }
        text(Layer::Background, runs, r, txt->alignment, txt->wrap, alpha);
      } else if (auto* sl = dynamic_cast<Slider*>(comp.get()); sl && sl->enabled()) {
        const bool hz = sl->horizontal();
        // Right to left at value 0.25, t is 0.75: the knob sits three quarters along from the left
        // and the fill covers the right-hand quarter.
        const float t = sl->reversed() ? 1 - sl->normalizedValue() : sl->normalizedValue();
        const float thick = std::max(4.0f, (hz ? r.height : r.width) * 0.35f);
        Rect track = hz ? Rect{r.x, r.y + (r.height - thick) * 0.5f, r.width, thick}
                        : Rect{r.x + (r.width - thick) * 0.5f, r.y, thick, r.height};
        Color bg = sl->backgroundColor, fg = sl->fillColor;
        bg.a *= alpha;
        fg.a *= alpha;
        fillRect(Layer::Background, track, bg, thick * 0.5f);
        // t runs along the screen axis (left to right, bottom to top); the
        // fill covers the stretch from the value-0 end to t.
        Rect fill = hz ? (sl->reversed() ? Rect{track.x + track.width * t, track.y, track.width * (1 - t), track.height}
                                         : Rect{track.x, track.y, track.width * t, track.height})
                       : (sl->reversed() ? Rect{track.x, track.y, track.width, track.height * (1 - t)}
                                         : Rect{track.x, track.y + track.height * (1 - t), track.width, track.height * t});
        fillRect(Layer::Background, fill, fg, thick * 0.5f);
        // Vertical t counts from the bottom while y runs down, hence 1 - t.
        Vec2 knob = hz ? Vec2{r.x + r.width * t, r.y + r.height * 0.5f} : Vec2{r.x + r.width * 0.5f, r.y + r.height * (1 - t)};
        Color hc = mul(sl->handleColor, sl->stateColor());
        hc.a *= alpha;
        circle(Layer::Background, knob, (hz ? r.height : r.width) * 0.5f, hc);
      } else if (auto* st = dynamic_cast<TouchStick*>(comp.get()); st && st->isActiveAndEnabled()) {
        // The stick gets the screen height unflipped because drawStick converts its origin itself.
        drawStick(*st, h, alpha);
      }
    }
  }
}

void sprite(Layer layer, const Sprite& sp, const Rect& r, const Rect& clip, const Color& tint) {
  if (!frameOpen() || sp.width <= 0 || sp.height <= 0 || r.width <= 0 || r.height <= 0) return;
  ImDrawList* dl = list(layer);
  // Intersected with the clip already in force; it must be matched by the PopClipRect at the end.
  dl->PushClipRect(ImVec2(clip.x, clip.y), ImVec2(clip.x + clip.width, clip.y + clip.height), true);
  const float cw = r.width / static_cast<float>(sp.width), ch = r.height / static_cast<float>(sp.height);
  for (int y = 0; y < sp.height; ++y) {
    const float top = r.y + ch * static_cast<float>(y);
    for (int x = 0; x < sp.width;) {
      const Color& c = sp.at(x, y);
      // Finds the end of a run of equal cells, so eight equal cells in a row cost one rectangle.
      // Fully transparent runs are stepped over without drawing.
      int end = x + 1;
      while (end < sp.width && sp.at(end, y) == c) ++end;
      if (c.a > 0)
        dl->AddRectFilled(ImVec2(r.x + cw * static_cast<float>(x), top),
                          ImVec2(r.x + cw * static_cast<float>(end), top + ch), col(mul(c, tint)));
      x = end;
    }
  }
  dl->PopClipRect();
}

void drawStick(const TouchStick& s, float screenH, float alpha) {
  if (!frameOpen() || !s.visible) return;
  float r = s.effectiveRadius();
  Vec2 o = s.origin();
  Vec2 centre{o.x, screenH - o.y};
  // The stick's y points up and the screen's down, so y is subtracted: value (0, 1) with radius 50
  // puts the knob 50 pixels above the centre.
  Vec2 knob{centre.x + s.value().x * r, centre.y - s.value().y * r};
  Color base = s.baseColor, knobColor = s.knobColor;
  base.a *= alpha;
  knobColor.a *= alpha;
  circle(Layer::Background, centre, r, base);
  circle(Layer::Background, centre, r, knobColor, false);
  circle(Layer::Background, knob, r * 0.45f, knobColor);
}

void drawSticks(const std::vector<TouchStick*>& sticks, float screenH) {
  for (TouchStick* s : sticks) drawStick(*s, screenH);
}

}  // namespace eng::uidraw
