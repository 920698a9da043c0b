#pragma once
// A push button: onClick fires when a press and release both land on it,
// when it is submitted while selected (Enter, gamepad A), or on click().
// Nothing fires while it is not interactable.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace eng {

class Button : public Selectable {
 public:
  Event<> onClick;

  void click() override {
    if (isInteractable()) onClick.invoke();
  }
  void submit() override { click(); }
};

}  // namespace eng
