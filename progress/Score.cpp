/*
 * Counts up to a final score read once at start and switches the stars on along the way.
 */
#include "progress/Score.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace {

void setActive(const eng::Ref<eng::SceneObject>& o, bool on) {
  if (eng::SceneObject* p = o.get()) p->setActive(on);
}

}  // namespace

void score::start() {
  eng::SceneObject* p = player.get();
  eng::Slider* slider = p ? p->getComponent<eng::Slider>() : nullptr;
  // Without a slider the score is 0, so a count starting at 0 never rises.
  player1 = slider ? slider->value() * 12 : 0;
}

void score::update() {
  timer += eng::time().frameDelta;
  if (player1 > static_cast<float>(text1)) {
    setActive(scrollVoice, true);
    // For a score of 100 the count goes from 96 to 104 and stops there.
    text1 += 8;
    eng::SceneObject* t = text.get();
    if (eng::Text* label = t ? t->getComponent<eng::Text>() : nullptr) label->setText(std::to_string(text1));
  } else {
    setActive(scrollVoice, false);
  }

  struct Star {
    const eng::Ref<eng::SceneObject>& star;
    int mark;  // the count must be at least this
    float after;
  };
  // Counting from 0 in eights, mark 119 is first met at 120, which takes a score above 112.
  const Star stars[] = {{star1, 30, 0.5f}, {star2, 60, 1.0f}, {star3, 90, 1.5f}, {star4, 119, 2.0f}};
  for (const Star& s : stars) {
    // The marks ascend, so the first one not reached rules out the rest.
    if (text1 < s.mark) break;
    if (timer > s.after) setActive(s.star, true);
  }
}
