// The weapon preview scene as a player uses it: each fighter chosen in turn,
// every button of its panel clicked; each button must lead the fighter's
// animator into the move of its name, and no button may name a trigger the
// fighter's controller lacks.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "GameFixture.h"
#include "content/GameScenes.h"
#include "engine/anim/Animator.h"
#include "engine/render/RenderSystem.h"
#include "play/WeaponPreviewStage.h"

namespace {

struct WeaponPreview : gametest::GameFixture {
  WeaponPreview() {
    engine.addSystem<eng::RenderSystem>();
    content::registerGameScenes(engine, {});
    engine.scenes().loadScene("WeaponPreview");
    run(2);
  }
  // The move the animator is in or blending into.
  static std::string moveOf(eng::Animator& a) {
    return std::string(a.isInTransition(0) ? a.nextState(0).name : a.currentState(0).name);
  }
};

TEST_F(WeaponPreview, EveryButtonPlaysItsMove) {
  auto* stage = engine.findObjectOfType<WeaponPreviewStage>();
  ASSERT_NE(stage, nullptr);
  ASSERT_EQ(stage->fighters.size(), 5u);
  const std::set<std::string> shared = {"Run", "Atack_0", "GetDamage", "Die", "Idle"};
  const std::vector<std::set<std::string>> own = {
      {"Atack_1"}, {"Threaten"}, {"Threaten"}, {"Atack_1", "Atack_2", "Threaten", "GetDamage_1"}, {"LookInStumik", "Walk"}};
  const float rows[] = {10, 80, 130, 140, 180, 200, 250, 260, 380, 430, 500};
  for (std::size_t f = 0; f < stage->fighters.size(); ++f) {
    SCOPED_TRACE(stage->fighters[f].title);
    ASSERT_EQ(stage->selected(), static_cast<int>(f));
    auto* anim = stage->fighters[f].character->getComponent<eng::Animator>();
    ASSERT_NE(anim, nullptr);
    std::set<std::string> played;
    auto press = [&](eng::Vec2 at) {
      clickGui(at);
      run();
      const std::string m = moveOf(*anim);
      if (m != "Idle" || at.x > 400) played.insert(m);
      // Back to rest before the next button.
      if (m != "Idle") {
        clickGui({input.screenSize().x - 60, 35});
        runSeconds(0.3f);
      }
    };
    for (float y : rows) press({60, y + 25});
    press({input.screenSize().x - 60, 35});
    std::set<std::string> want = shared;
    want.insert(own[f].begin(), own[f].end());
    EXPECT_EQ(played, want);
    clickGui(WeaponPreviewStage::barRect(WeaponPreviewStage::BarButton::Next, input.screenSize()).center());
  }
  for (const std::string& line : log.lines()) ADD_FAILURE() << line;
}

}  // namespace
