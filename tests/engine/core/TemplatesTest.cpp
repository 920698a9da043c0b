// Object templates: building the tree, waking it once built, and placing it.
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "engine/core/Templates.h"

namespace coretest {
namespace {

void expectNear(eng::Vec3 a, eng::Vec3 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

class TemplatesTest : public CoreTest {
 protected:
  TemplatesTest() {
    lib.add(
        "Crate",
        [this](eng::SceneObject& root) {
          engine.createObject("Lid", &root.transform()).transform().setLocalPosition({0, 1, 0});
          Recorder& r = root.addComponent<Recorder>(journal, "crate");
          // Awake comes after the whole tree is built and placed.
          r.onAwake = [this](Recorder& self) {
            awakeSawLid = self.transform().find("Lid") != nullptr;
            awakePosition = self.transform().position();
          };
        },
        {1, 2, 3}, eng::Quat::euler(0, 90, 0));
    parent = &engine.createObject("Parent");
    parent->transform().setLocalPosition({10, 0, 0});
    parent->transform().setLocalEulerAngles({0, 90, 0});
    parent->transform().setLocalScale({2, 2, 2});
  }
  eng::TemplateLibrary lib;
  eng::SceneObject* parent = nullptr;
  bool awakeSawLid = false;
  eng::Vec3 awakePosition;
};

TEST_F(TemplatesTest, AtTheTemplatesPlacement) {
  eng::SceneObject* o = lib.instantiate("Crate");
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->name(), "Crate");
  EXPECT_EQ(o->transform().parent(), nullptr);
  expectNear(o->transform().position(), {1, 2, 3}, "position");
  expectNear(o->transform().eulerAngles(), {0, 90, 0}, "rotation");
  expectNear(o->transform().find("Lid")->position(), {1, 3, 3}, "child");
  EXPECT_TRUE(awakeSawLid);
  expectNear(awakePosition, {1, 2, 3}, "placed before awake");
  EXPECT_TRUE(journal.has("crate:onEnable"));
}

TEST_F(TemplatesTest, AtAGivenPositionAndRotation) {
  eng::SceneObject* o = lib.instantiate("Crate", {5, 0, 0}, eng::Quat::euler(0, 0, 90));
  ASSERT_NE(o, nullptr);
  expectNear(o->transform().position(), {5, 0, 0}, "position");
  expectNear(o->transform().eulerAngles(), {0, 0, 90}, "rotation");
  // Local z roll of 90 turns the lid's +y offset to -x.
  expectNear(o->transform().find("Lid")->position(), {4, 0, 0}, "child");
  expectNear(awakePosition, {5, 0, 0}, "placed before awake");
}

TEST_F(TemplatesTest, UnderAParent) {
  // Without a position, the template's placement is taken relative to the parent.
  eng::SceneObject* rel = lib.instantiate("Crate", &parent->transform());
  ASSERT_NE(rel, nullptr);
  EXPECT_EQ(rel->transform().parent(), &parent->transform());
  expectNear(rel->transform().localPosition(), {1, 2, 3}, "local position");
  // Parent: yaw 90 maps (x, y, z) to (z, y, -x), scale 2, at (10, 0, 0).
  expectNear(rel->transform().position(), {16, 4, -2}, "world position");
  expectNear(rel->transform().eulerAngles(), {0, 180, 0}, "world rotation");
  expectNear(awakePosition, {16, 4, -2}, "placed before awake");

  // With a position and rotation, those are world values.
  eng::SceneObject* abs = lib.instantiate("Crate", {5, 0, 0}, eng::Quat{}, &parent->transform());
  ASSERT_NE(abs, nullptr);
  EXPECT_EQ(abs->transform().parent(), &parent->transform());
  expectNear(abs->transform().position(), {5, 0, 0}, "world position");
  expectNear(abs->transform().eulerAngles(), {0, 0, 0}, "world rotation");
  EXPECT_EQ(parent->transform().childCount(), 2);
}

TEST_F(TemplatesTest, UnknownNameLogsAndGivesNull) {
  EXPECT_EQ(lib.instantiate("Barrel"), nullptr);
  EXPECT_EQ(lib.instantiate("Barrel", {}, {}), nullptr);
  EXPECT_TRUE(log.contains("'Barrel'"));
  EXPECT_TRUE(lib.has("Crate"));
  EXPECT_FALSE(lib.has("Barrel"));
}

TEST_F(TemplatesTest, TemplatesCanInstantiateTemplates) {
  lib.add("Stack", [this](eng::SceneObject& root) {
    lib.instantiate("Crate", {0, 0, 0}, {}, &root.transform());
    lib.instantiate("Crate", {0, 1, 0}, {}, &root.transform());
  });
  eng::SceneObject* s = lib.instantiate("Stack", {0, 5, 0}, {});
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->transform().childCount(), 2);
  // The inner copies were placed in world space while the stack sat at the
  // origin; moving the stack afterwards carries them along.
  expectNear(s->transform().child(1)->position(), {0, 6, 0}, "second crate");
  EXPECT_EQ(journal.count("crate:awake"), 2);
}

}  // namespace
}  // namespace coretest
