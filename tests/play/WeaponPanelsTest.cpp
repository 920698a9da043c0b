// The weapon preview's button panels: which buttons each character shows,
// where, and which trigger each one sets.
#include <functional>
#include <string>
#include <vector>

#include "PropsFixture.h"
#include "play/WeaponPanels.h"
#include "play/WeaponPreviewStage.h"

namespace {
using playtest::Props;

// Every trigger a panel below can set; the designer's names are told apart
// from the labels by a prefix ("t_").
const std::initializer_list<const char*> kTriggers = {
    "t_run", "t_atack0", "t_die", "t_gd", "Idle", "t_atack1", "t_atack2", "t_threaten", "t_gd1", "t_look", "t_walk"};

struct PanelButton {
  float y;
  const char* trigger;
};

struct PanelCase {
  const char* name;
  std::function<BaseAnimController&(eng::SceneObject&)> add;
  std::vector<PanelButton> own;  // the class's own buttons at x = 10
};

BaseAnimController& shared(BaseAnimController& p) {
  p._runTr = "t_run";
  p._atack_0_Tr = "t_atack0";
  p._dieTr = "t_die";
  p._gd_Tr = "t_gd";
  return p;
}

const std::vector<PanelCase>& panelCases() {
  static const std::vector<PanelCase> cases = {
      {"Axe",
       [](eng::SceneObject& o) -> BaseAnimController& {
         auto& p = o.addComponent<Axe>();
         p._atack_1 = "t_atack1";
         return shared(p);
       },
       {{130, "t_atack1"}}},
      {"Spear",
       [](eng::SceneObject& o) -> BaseAnimController& {
         auto& p = o.addComponent<Spear>();
         p._threaten = "t_threaten";
         return shared(p);
       },
       {{260, "t_threaten"}}},
      {"Spear_Shield",
       [](eng::SceneObject& o) -> BaseAnimController& {
         auto& p = o.addComponent<Spear_Shield>();
         p._threaten = "t_threaten";
         return shared(p);
       },
       {{140, "t_threaten"}}},
      {"Sword_Shield",
       [](eng::SceneObject& o) -> BaseAnimController& {
         auto& p = o.addComponent<Sword_Shield>();
         p._atack_1 = "t_atack1";
         p._atack_2 = "t_atack2";
         p._threaten = "t_threaten";
         p._gd_1 = "t_gd1";
         return shared(p);
       },
       {{130, "t_atack1"}, {180, "t_atack2"}, {250, "t_threaten"}, {430, "t_gd1"}}},
      {"Weaponless",
       [](eng::SceneObject& o) -> BaseAnimController& {
         auto& p = o.addComponent<Weaponless>();
         p._lookInStumik = "t_look";
         p._walk = "t_walk";
         return shared(p);
       },
       {{140, "t_look"}, {200, "t_walk"}}},
  };
  return cases;
}

class Panel : public Props, public testing::WithParamInterface<PanelCase> {
 protected:
  void SetUp() override {
    anim = &triggerAnimator("Character", kTriggers);
    GetParam().add(anim->sceneObject());
    run();  // the panel starts drawing
  }
  // The triggers set by a click at a GUI point (then cleared again).
  std::vector<std::string> clickAt(eng::Vec2 p) {
    clickGui(p);
    std::vector<std::string> set;
    for (const char* t : kTriggers)
      if (anim->getBool(t)) {
        set.emplace_back(t);
        anim->resetTrigger(t);
      }
    return set;
  }
  using Set = std::vector<std::string>;
  eng::Animator* anim = nullptr;
};

// Each button of the panel (shared and own) sets its trigger, and a click
// in the left column between the buttons sets nothing: the panel shows these
// buttons and no others there.
TEST_P(Panel, EachButtonSetsItsTriggerAndNothingElseIsThere) {
  std::vector<PanelButton> buttons = {{10, "t_run"}, {80, "t_atack0"}, {380, "t_gd"}, {500, "t_die"}};
  for (const PanelButton& b : GetParam().own) buttons.push_back(b);
  for (const PanelButton& b : buttons) EXPECT_EQ(clickAt({60, b.y + 25}), Set{b.trigger}) << "button at y " << b.y;
  EXPECT_EQ(clickAt({800 - 60, 35}), Set{"Idle"});
  // Every 10 pixels down the column: a click sets a trigger only on a button.
  for (float y = 5; y < 600; y += 10) {
    bool onButton = false;
    for (const PanelButton& b : buttons) onButton = onButton || (y >= b.y && y < b.y + 50);
    if (!onButton) {
      EXPECT_EQ(clickAt({60, y}), Set{}) << "y " << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Weapons, Panel, testing::ValuesIn(panelCases()),
                         [](const testing::TestParamInfo<PanelCase>& i) { return std::string(i.param.name); });

// "Idle" sets "Idle" whatever the fields hold, and keeps 10 pixels from
// the right edge of any screen.
TEST_F(Props, IdleSitsTenPixelsFromTheRightEdgeOnAnyScreen) {
  eng::Animator& anim = triggerAnimator("Character", {"Idle", "Run"});
  auto& p = anim.sceneObject().addComponent<Sword_Shield>();
  p._runTr = "Run";
  for (float width : {800.0f, 1280.0f}) {
    input.setScreenSize({width, 720});
    run();
    struct Probe {
      float x;
      bool inside;
    };
    for (Probe probe : {Probe{width - 110, true}, Probe{width - 11, true}, Probe{width - 10, false},
                        Probe{width - 111, false}}) {
      clickGui({probe.x, 30});
      EXPECT_EQ(anim.getBool("Idle"), probe.inside) << "width " << width << ", x " << probe.x;
      EXPECT_FALSE(anim.getBool("Run"));
      anim.resetTrigger("Idle");
    }
  }
}

}  // namespace

namespace {

// The preview's stage: one panel at a time, chosen by key or button, and the
// camera on the chosen fighter.
TEST_F(Props, TheStageEnablesOnlyTheChosenFightersPanel) {
  eng::SceneObject& camera = object("Camera");
  auto& stage = object("Stage").addComponent<WeaponPreviewStage>();
  stage.cameraRig = &camera.transform();
  std::vector<eng::Animator*> anims;
  for (int i = 0; i < 3; ++i) {
    eng::Animator& a = triggerAnimator("Fighter " + std::to_string(i), {"Idle"});
    a.transform().setPosition({3.0f * static_cast<float>(i), 0, 0});
    a.sceneObject().addComponent<Axe>();
    stage.fighters.push_back({&a.sceneObject(), "Fighter " + std::to_string(i)});
    anims.push_back(&a);
  }
  run();
  auto idleSetOn = [&] {
    clickGui({800 - 60, 35});
    std::vector<int> set;
    for (int i = 0; i < 3; ++i)
      if (anims[static_cast<std::size_t>(i)]->getBool("Idle")) {
        set.push_back(i);
        anims[static_cast<std::size_t>(i)]->resetTrigger("Idle");
      }
    return set;
  };
  EXPECT_EQ(idleSetOn(), std::vector<int>{0});
  input.pressKey(eng::Key::Left);  // wraps round to the last
  run();
  input.releaseKey(eng::Key::Left);
  EXPECT_EQ(idleSetOn(), std::vector<int>{2});
  clickGui(WeaponPreviewStage::barRect(WeaponPreviewStage::BarButton::Next, input.screenSize()).center());
  EXPECT_EQ(stage.selected(), 0);
  clickGui(WeaponPreviewStage::barRect(WeaponPreviewStage::BarButton::Next, input.screenSize()).center());
  EXPECT_EQ(idleSetOn(), std::vector<int>{1});
  // After the glide the camera looks at fighter 1 from its distance.
  runSeconds(2);
  const eng::Vec3 cam = camera.transform().position();
  const eng::Vec3 look = eng::Vec3{3, stage.lookHeight, 0} - cam;
  EXPECT_GT(eng::dot(camera.transform().forward(), look.normalized()), 0.999f);
  EXPECT_NEAR(eng::distance({cam.x, 0, cam.z}, {3, 0, 0}), stage.distance, 0.05f);
}

}  // namespace
