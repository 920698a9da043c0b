#pragma once
// A text label. With richText the text may carry the tags of RichText.h;
// the label's own colour, size, bold and italic are the base style. Labels
// do not catch pointer presses unless raycastTarget is set, so a caption
// never hides the control beneath it.
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace eng {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
 public:
  Text() {
    raycastTarget = false;
    color = {0.2f, 0.2f, 0.2f, 1};
  }

  std::string text;
  float fontSize = 14;  // canvas units
  bool bold = false;
  bool italic = false;
  bool richText = true;
  bool wrap = true;
  TextAnchor alignment = TextAnchor::UpperLeft;

  void setText(std::string t) { text = std::move(t); }
  TextStyle baseStyle() const { return {bold, italic, color, fontSize}; }
  // The styled runs the label shows.
  std::vector<TextRun> runs() const { return richText ? parseRichText(text, baseStyle()) : plainText(text, baseStyle()); }
};

}  // namespace eng
