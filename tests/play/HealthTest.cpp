// Hit points: the hit that brings them to zero or below destroys the object.
#include <limits>

#include "PlayFixture.h"
#include "play/Health.h"

namespace {
using playtest::PlayFixture;

// A target whose maximum is set before it wakes, as a template sets it.
eng::Ref<eng::SceneObject> makeTarget(eng::Engine& engine, int maxHealth) {
  eng::Engine::BuildScope scope(engine);
  eng::SceneObject& target = engine.createObject("Target");
  target.addComponent<Health>().maxHealth = maxHealth;
  return eng::Ref<eng::SceneObject>(target);
}

TEST_F(PlayFixture, TheHitThatEmptiesTheHitPointsDestroysTheObject) {
  struct Case {
    int maxHealth;
    int damage;
    int fatalHit;  // 1-based; 0: none within 12 hits
  } cases[] = {{100, 10, 10}, {5, 10, 1}, {10, 10, 1}, {11, 10, 2}, {100, 0, 0}, {0, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.maxHealth << " hit points, hits of " << c.damage);
    eng::Ref<eng::SceneObject> target = makeTarget(engine, c.maxHealth);
    ASSERT_EQ(target->getComponent<Health>()->currentHealth, c.maxHealth);
    int diedAfter = 0;
    for (int hit = 1; hit <= 12 && target; ++hit) {
      target->getComponent<Health>()->TakeDamage(c.damage);
      EXPECT_TRUE(target) << "destruction waits for the end of the frame";
      run();
      if (!target) diedAfter = hit;
    }
    EXPECT_EQ(diedAfter, c.fatalHit);
    if (target) eng::destroy(target.get());
    run();
  }
}

// Hit points are not clamped, but they never wrap around the 32-bit range:
// a huge heal does not turn into a fatal blow, nor a huge blow into a heal.
TEST_F(PlayFixture, HugeAmountsSaturateInsteadOfWrappingAround) {
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  eng::Ref<eng::SceneObject> target = makeTarget(engine, 100);
  Health& h = *target->getComponent<Health>();
  h.TakeDamage(-kMax);
  EXPECT_EQ(h.currentHealth, kMax);
  h.TakeDamage(-5);
  EXPECT_EQ(h.currentHealth, kMax);
  run();
  ASSERT_TRUE(target);
  h.TakeDamage(kMax);
  h.TakeDamage(kMax);
  h.TakeDamage(kMax);
  EXPECT_EQ(h.currentHealth, kMin);
  run();
  EXPECT_FALSE(target);
}

}  // namespace
