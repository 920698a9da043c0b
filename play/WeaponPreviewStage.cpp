/*
 * Keys and on-screen buttons both end in select() or turn(), which change only the chosen index,
 * the panels and the yaw. The camera itself moves in placeCamera(), called once at start to jump
 * into place and then every frame to glide. It eases the point it looks at, focus_, rather than
 * its own position, so turning takes effect at once while a change of fighter is smoothed.
 */
#include "play/WeaponPreviewStage.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Quat.h"
#include "engine/ui/Gui.h"
#include "play/BaseAnimController.h"

namespace {
constexpr float kBarWidth = 110, kBarHeight = 50, kBarGap = 10, kTitleWidth = 220;
constexpr float kTapTurn = 45;
}  // namespace

void WeaponPreviewStage::select(int index) {
  const int n = static_cast<int>(fighters.size());
  if (n == 0) return;
  // Wraps at both ends. The inner remainder can be negative, hence the added n: with 3 fighters,
  // index -1 gives -1 + 3 = 2, and index 3 gives 0.
  selected_ = ((index % n) + n) % n;
  for (int i = 0; i < n; ++i)
    if (eng::SceneObject* c = fighters[static_cast<std::size_t>(i)].character)
      for (BaseAnimController* panel : c->getComponents<BaseAnimController>()) panel->setEnabled(i == selected_);
}

void WeaponPreviewStage::start() {
  // Run even for the initial choice, since it is what disables the other fighters' panels.
  select(selected_);
  placeCamera(1);
}

void WeaponPreviewStage::update() {
  if (const auto* input = sceneObject().engine().system<eng::InputSystem>()) {
    if (input->keyDown(eng::Key::Right)) select(selected_ + 1);
    if (input->keyDown(eng::Key::Left)) select(selected_ - 1);
    // Unscaled time keeps the camera moving at the same rate whatever the game's time scale.
    const float dt = eng::time().unscaledDelta;
    if (input->key(eng::Key::Q)) turn(-turnSpeed * dt);
    if (input->key(eng::Key::E)) turn(turnSpeed * dt);
  }
  // The exponential makes the glide independent of the frame rate. With glide 6, a frame of 1/60 s
  // covers about 9.5% of the remaining way, and two such frames cover as much as one of 1/30 s.
  placeCamera(1 - std::exp(-glide * eng::time().unscaledDelta));
}

void WeaponPreviewStage::placeCamera(float blend) {
  if (!cameraRig || fighters.empty() || !fighters[static_cast<std::size_t>(selected_)].character) return;
  const eng::Vec3 target = fighters[static_cast<std::size_t>(selected_)].character->transform().position();
  // The first placement takes the target as it is, because focus_ holds no earlier point to glide
  // from.
  focus_ = placed_ ? focus_ + (target - focus_) * blend : target;
  placed_ = true;
  const eng::Vec3 back = eng::Quat::euler(0, yaw, 0) * eng::Vec3{0, 0, -distance};
  cameraRig->setPosition(focus_ + back + eng::Vec3{0, height, 0});
  cameraRig->lookAt(focus_ + eng::Vec3{0, lookHeight, 0});
}

eng::Rect WeaponPreviewStage::barRect(BarButton b, eng::Vec2 screen) {
  const float y = screen.y - kBarHeight - kBarGap;
  const float mid = screen.x * 0.5f;
  // Half the title plate plus one gap, the clear space on each side of the middle. On a screen
  // 1280 wide, mid is 640 and inner 120, so Previous spans 410 to 520, the plate 530 to 750, and
  // Next starts at 760.
  const float inner = kTitleWidth * 0.5f + kBarGap;
  switch (b) {
    case BarButton::TurnLeft: return {mid - inner - 2 * kBarWidth - kBarGap, y, kBarWidth, kBarHeight};
    case BarButton::Previous: return {mid - inner - kBarWidth, y, kBarWidth, kBarHeight};
    case BarButton::Next: return {mid + inner, y, kBarWidth, kBarHeight};
    case BarButton::TurnRight: return {mid + inner + kBarWidth + kBarGap, y, kBarWidth, kBarHeight};
  }
  return {};
}

void WeaponPreviewStage::onGUI() {
  const auto* input = sceneObject().engine().system<eng::InputSystem>();
  if (!input || fighters.empty()) return;
  const eng::Vec2 screen = input->screenSize();
  if (eng::gui::button(barRect(BarButton::TurnLeft, screen), "Turn left")) turn(-kTapTurn);
  if (eng::gui::button(barRect(BarButton::Previous, screen), "Previous")) select(selected_ - 1);
  if (eng::gui::button(barRect(BarButton::Next, screen), "Next")) select(selected_ + 1);
  if (eng::gui::button(barRect(BarButton::TurnRight, screen), "Turn right")) turn(kTapTurn);
  const eng::Rect prev = barRect(BarButton::Previous, screen);
  // Read after the buttons have run, so a tap on Previous or Next shows the new name in the same
  // pass.
  const std::string& title = fighters[static_cast<std::size_t>(selected_)].title;
  // The name sits in the middle of its plate, as the buttons' captions do in theirs.
  const eng::Rect plate{screen.x * 0.5f - kTitleWidth * 0.5f, prev.y, kTitleWidth, kBarHeight};
  eng::gui::box(plate);
  eng::gui::label(plate, title, eng::TextAnchor::MiddleCenter);
}
