// Object templates: building the tree, waking it once built, placing it, and
// copying it by cloning the tree the builder made.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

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

// ---- copies made by cloning the prepared tree

// Everything a copy is made of, object by object in creation order.
std::vector<std::string> describe(const eng::Engine& engine, const eng::SceneObject& root) {
  std::vector<std::string> out;
  for (const auto& o : engine.objects()) {
    if (o->destroyRequested() || !o->transform().isChildOf(root.transform())) continue;
    const eng::Transform& t = o->transform();
    std::string line = o->name() + " tag=" + o->tag() + " layer=" + std::to_string(o->layer()) +
                       " active=" + std::to_string(o->activeSelf()) +
                       " static=" + std::to_string(o->isStatic()) +
                       " parent=" + (t.parent() ? t.parent()->sceneObject().name() : "-") +
                       " sibling=" + std::to_string(t.siblingIndex());
    const eng::Vec3 p = t.localPosition(), s = t.localScale();
    const eng::Quat q = t.localRotation();
    line += " at=" + std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z) +
            " turn=" + std::to_string(q.x) + "," + std::to_string(q.y) + "," + std::to_string(q.z) + "," +
            std::to_string(q.w) + " scale=" + std::to_string(s.x) + "," + std::to_string(s.y) + "," +
            std::to_string(s.z);
    for (const auto& c : o->components()) {
      if (auto* r = dynamic_cast<const eng::MeshRenderer*>(c.get()))
        line += " renderer(" + std::to_string(r->enabled()) + "," + r->material()->name() + ")";
      if (auto* b = dynamic_cast<const eng::BoxCollider*>(c.get()))
        line += " box(" + std::to_string(b->size.x) + "," + std::to_string(b->center.y) + "," +
                std::to_string(b->isTrigger) + "," + std::to_string(b->enabled()) + ")";
    }
    out.push_back(line);
  }
  return out;
}

// The renderers of a copy in the order the renderer list draws them.
std::vector<const eng::MeshRenderer*> drawOrder(const eng::SceneObject& root) {
  std::vector<const eng::MeshRenderer*> out;
  eng::MeshRenderer::registry().forEach([&](eng::MeshRenderer& r) {
    if (r.alive() && r.sceneObject().transform().isChildOf(root.transform())) out.push_back(&r);
  });
  return out;
}

TEST_F(CoreTest, TemplateCopiesCloneTheBuiltTree) {
  eng::TemplateLibrary lib;
  int builds = 0;
  const eng::MaterialHandle red = eng::Material::create({1, 0, 0, 1}, {0, 0, 0, 1}, "red");
  const eng::MaterialHandle blue = eng::Material::create({0, 0, 1, 1}, {0, 0, 0, 1}, "blue");
  // Components attached out of object order, a tagged child, an inactive
  // static grandchild, a disabled renderer and placements of every kind.
  lib.add("Lamp", [&](eng::SceneObject& root) {
    ++builds;
    eng::SceneObject& arm = engine.createObject("Arm", &root.transform());
    arm.setTag("Light");
    arm.setLayer(5);
    arm.transform().setLocalPosition({0, 2, 0});
    arm.transform().setLocalRotation(eng::Quat::euler(0, 30, 0));
    root.addComponent<eng::MeshRenderer>(eng::primitiveMesh(eng::PrimitiveType::Box), red);
    eng::SceneObject& bulb = engine.createObject("Bulb", &arm.transform());
    bulb.transform().setLocalScale({0.5f, 0.5f, 0.5f});
    bulb.setStatic(true);
    bulb.setActive(false);
    arm.addComponent<eng::MeshRenderer>(eng::primitiveMesh(eng::PrimitiveType::Sphere), blue).setEnabled(false);
    arm.addComponent<eng::BoxCollider>(eng::Vec3{0, 1, 0}, eng::Vec3{3, 1, 1}, true).setEnabled(false);
    root.transform().setLocalScale({2, 2, 2});
  });

  eng::SceneObject* first = lib.instantiate("Lamp");
  const eng::TemplateLibrary::Template* lamp = lib.find("Lamp");
  ASSERT_NE(lamp, nullptr);
  EXPECT_TRUE(eng::TemplateLibrary::copiesByCloning(*lamp));
  eng::SceneObject* second = lib.instantiate(*lamp);
  eng::SceneObject* third = lib.instantiate("Lamp", {4, 0, 0}, eng::Quat::euler(0, 90, 0));
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(describe(engine, *second), describe(engine, *first));
  ASSERT_EQ(drawOrder(*second).size(), 2u);
  EXPECT_EQ(drawOrder(*second)[0]->material(), red);
  EXPECT_EQ(drawOrder(*second)[1]->material(), blue);
  // A clone is placed like any copy, and its components are its own.
  expectNear(third->transform().position(), {4, 0, 0}, "position");
  expectNear(third->transform().find("Arm")->position(), {4, 4, 0}, "child");
  EXPECT_NE(second->getComponent<eng::MeshRenderer>(), first->getComponent<eng::MeshRenderer>());
  EXPECT_EQ(second->getComponent<eng::MeshRenderer>()->mesh(), first->getComponent<eng::MeshRenderer>()->mesh());

  // Adding the name again prepares the new template at its next copy.
  lib.add("Lamp", [&](eng::SceneObject& root) {
    ++builds;
    engine.createObject("Shade", &root.transform());
  });
  eng::SceneObject* fourth = lib.instantiate("Lamp");
  lib.instantiate("Lamp");
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(lib.find("Lamp"), lamp);
  EXPECT_NE(fourth->transform().find("Shade"), nullptr);
  EXPECT_EQ(fourth->transform().find("Arm"), nullptr);
}

// A cloned renderer's mesh and material are those of its template, kept for
// the program's life: the clone still draws them once the builder's
// handles, the built copy, the template and its library are all gone.
TEST_F(CoreTest, ClonedRenderersOutliveTheirTemplate) {
  eng::SceneObject* clone = nullptr;
  std::weak_ptr<eng::Material> material;
  std::weak_ptr<const eng::Mesh> mesh;
  {
    eng::TemplateLibrary lib;
    const eng::MaterialHandle green = eng::Material::create({0, 1, 0, 1}, {0, 0, 0, 1}, "green");
    const eng::MeshHandle box = eng::makeBox({1, 2, 3});
    material = green;
    mesh = box;
    lib.add("Block", [green, box](eng::SceneObject& root) { root.addComponent<eng::MeshRenderer>(box, green); });
    eng::SceneObject* built = lib.instantiate("Block");
    clone = lib.instantiate("Block");
    ASSERT_TRUE(eng::TemplateLibrary::copiesByCloning(*lib.find("Block")));
    engine.destroy(built);
    engine.runFrames(1);
    lib.add("Block", {});  // the template starts over
  }
  EXPECT_FALSE(material.expired());
  EXPECT_FALSE(mesh.expired());
  const eng::MeshRenderer* r = clone->getComponent<eng::MeshRenderer>();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->material()->name(), "green");
  EXPECT_EQ(r->mesh(), mesh.lock());
  EXPECT_FALSE(r->mesh()->indices().empty());
  EXPECT_TRUE(r->isVisible());
}

// A clone placed under a parent ends up as the built copy does: last in the
// parent's children, local placement kept, active as the parent is.
TEST_F(CoreTest, ClonesPlacedUnderAParentMatchTheBuiltCopy) {
  eng::TemplateLibrary lib;
  const eng::MaterialHandle red = eng::Material::create({1, 0, 0, 1}, {0, 0, 0, 1}, "red");
  lib.add(
      "Post",
      [&](eng::SceneObject& root) {
        root.addComponent<eng::MeshRenderer>(eng::primitiveMesh(eng::PrimitiveType::Box), red);
        eng::SceneObject& cap = engine.createObject("Cap", &root.transform());
        cap.transform().setLocalPosition({0, 2, 0});
        cap.addComponent<eng::BoxCollider>(eng::Vec3{0, 1, 0}, eng::Vec3{1, 1, 1}, false);
      },
      {1, 0, 0}, eng::Quat::euler(0, 90, 0));
  const eng::TemplateLibrary::Template* post = lib.find("Post");
  for (const bool parentActive : {true, false}) {
    SCOPED_TRACE(parentActive ? "active parent" : "inactive parent");
    eng::SceneObject& grand = engine.createObject("Grand");
    grand.transform().setLocalPosition({0, 0, 5});
    eng::SceneObject& parent = engine.createObject("Parent", &grand.transform());
    parent.transform().setLocalEulerAngles({0, 90, 0});
    engine.createObject("Sibling", &parent.transform());
    grand.setActive(parentActive);
    eng::SceneObject* built = lib.instantiate(*post, &parent.transform());
    eng::SceneObject* cloned = lib.instantiate(*post, &parent.transform());
    ASSERT_TRUE(eng::TemplateLibrary::copiesByCloning(*post));
    ASSERT_EQ(parent.transform().childCount(), 3);
    EXPECT_EQ(parent.transform().child(1), &built->transform());
    EXPECT_EQ(parent.transform().child(2), &cloned->transform());
    // The same tree, but for the roots' places among the parent's children.
    auto tree = [&](const eng::SceneObject& root) {
      std::vector<std::string> d = describe(engine, root);
      const std::size_t at = d[0].find(" sibling=");
      d[0].erase(at, d[0].find(' ', at + 1) - at);
      return d;
    };
    EXPECT_EQ(tree(*cloned), tree(*built));
    for (eng::SceneObject* o : {built, cloned}) {
      expectNear(o->transform().localPosition(), {1, 0, 0}, "local position");
      expectNear(o->transform().position(), {0, 0, 4}, "world position");
      expectNear(o->transform().find("Cap")->position(), {0, 2, 4}, "child");
      EXPECT_EQ(o->activeInHierarchy(), parentActive);
      EXPECT_EQ(o->getComponent<eng::MeshRenderer>()->isVisible(), parentActive);
    }
    engine.destroy(&grand);
    engine.runFrames(1);
  }
}

// Trees a clone could not reproduce run their builder for every copy.
TEST_F(CoreTest, TemplatesThatCannotBeClonedRunTheirBuilderEveryTime) {
  struct Case {
    const char* name;
    std::function<void(eng::Engine&, eng::SceneObject&)> build;
  };
  const Case cases[] = {
      {"a behaviour", [this](eng::Engine&, eng::SceneObject& root) { root.addComponent<Recorder>(journal, "r"); }},
      {"an object beside the tree", [](eng::Engine& e, eng::SceneObject&) { e.createObject("Loose"); }},
      {"a child made before its parent",
       [](eng::Engine& e, eng::SceneObject& root) {
         eng::SceneObject& early = e.createObject("Early");
         eng::SceneObject& late = e.createObject("Late", &root.transform());
         early.transform().setParent(&late.transform(), false);
       }},
      {"children out of creation order",
       [](eng::Engine& e, eng::SceneObject& root) {
         eng::SceneObject& a = e.createObject("A", &root.transform());
         e.createObject("B", &root.transform());
         a.transform().setParent(nullptr);
         a.transform().setParent(&root.transform(), false);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::TemplateLibrary lib;
    int builds = 0;
    lib.add("T", [&](eng::SceneObject& root) {
      ++builds;
      c.build(engine, root);
    });
    lib.instantiate("T");
    lib.instantiate("T");
    lib.instantiate("T");
    EXPECT_EQ(builds, 3);
    EXPECT_FALSE(eng::TemplateLibrary::copiesByCloning(*lib.find("T")));
  }
}

// A root-only copy is the root as the builder left it, at the template's
// placement, without its components and children; the first copy, which
// prepares the template, and every copy of a tree with scripts are whole.
TEST_F(TemplatesTest, RootOnlyCopiesOfClonableTrees) {
  lib.add(
      "Post",
      [](eng::SceneObject& root) {
        root.setTag("Pole");
        root.setLayer(3);
        root.setStatic(true);
        root.transform().setLocalScale({1, 3, 1});
        root.addComponent<eng::BoxCollider>(eng::Vec3{0, 1, 0}, eng::Vec3{1, 2, 1}, false);
        root.engine().createObject("Cap", &root.transform());
      },
      {5, 0, 0}, eng::Quat::euler(0, 45, 0));
  const eng::TemplateLibrary::Template* post = lib.find("Post");
  eng::SceneObject* first = lib.instantiateRootOnly(*post);
  eng::SceneObject* bare = lib.instantiateRootOnly(*post);
  for (eng::SceneObject* o : {first, bare}) {
    EXPECT_EQ(o->name(), "Post");
    EXPECT_EQ(o->tag(), "Pole");
    EXPECT_EQ(o->layer(), 3);
    EXPECT_TRUE(o->isStatic());
    expectNear(o->transform().position(), {5, 0, 0}, "position");
    expectNear(o->transform().eulerAngles(), {0, 45, 0}, "rotation");
    expectNear(o->transform().localScale(), {1, 3, 1}, "scale");
  }
  EXPECT_NE(first->transform().find("Cap"), nullptr);
  EXPECT_EQ(bare->transform().children().size(), 0u);
  EXPECT_TRUE(bare->components().empty());
  // Under a parent, the template's placement is the local one.
  eng::SceneObject* under = lib.instantiateRootOnly(*post, &parent->transform());
  EXPECT_EQ(under->transform().parent(), &parent->transform());
  EXPECT_EQ(parent->transform().children().back(), &under->transform());
  expectNear(under->transform().localPosition(), {5, 0, 0}, "local position");
  expectNear(under->transform().position(), {10, 0, -10}, "position");
  EXPECT_TRUE(under->components().empty());

  lib.instantiate("Crate");
  eng::SceneObject* crate = lib.instantiateRootOnly(*lib.find("Crate"));
  EXPECT_NE(crate->transform().find("Lid"), nullptr);
  EXPECT_NE(crate->getComponent<Recorder>(), nullptr);
}

}  // namespace
}  // namespace coretest
