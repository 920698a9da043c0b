#pragma once
// Drawn UI elements. A graphic with raycastTarget catches pointer presses
// over its rectangle (and so hides what lies beneath from them).
#include "engine/core/Behaviour.h"
#include "engine/input/Rect.h"
#include "engine/math/Vec.h"
#include "engine/ui/Sprite.h"

namespace eng {

class Graphic : public Behaviour {
 public:
  Color color{1, 1, 1, 1};
  bool raycastTarget = true;
};

// A filled rectangle, or a sprite stretched over it and tinted by the
// colour (Sprite.h). A Filled image shows
// the part fillAmount of its rectangle, from the left or bottom edge
// (fillOrigin 0) or from the right or top edge (fillOrigin 1).
class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical };

  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  float fillAmount = 1;  // read clamped to [0, 1]
  float cornerRadius = 0;
  SpritePtr sprite;  // none: a plain rectangle of the colour

  // The part of `r` that is drawn.
  Rect filledRect(const Rect& r) const;
};

}  // namespace eng
