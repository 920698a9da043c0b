/*
 * Cuts a Filled image's rectangle down to its shown fraction while the edge chosen by fillOrigin
 * stays put.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

namespace eng {

Rect Image::filledRect(const Rect& r) const {
  if (type != Type::Filled) return r;
  // std::clamp would let NaN through, so it becomes 0 first.
  float f = std::isnan(fillAmount) ? 0.0f : std::clamp(fillAmount, 0.0f, 1.0f);
  Rect out = r;
  if (fillMethod == FillMethod::Horizontal) {
    out.width = r.width * f;
    // Width 200 at 0.25 leaves 50, moved right by 150.
    if (fillOrigin == 1) out.x = r.x + r.width - out.width;
  } else {
    out.height = r.height * f;
    if (fillOrigin == 1) out.y = r.y + r.height - out.height;
  }
  return out;
}

}  // namespace eng
