/*
 * Instantiates a small template hierarchy, a root with one child, from a separate store into a
 * live scene and checks what the copy keeps. Handles into the hierarchy must move to the copies,
 * handles to scene objects must stay, and undeclared fields must not carry over. The fixture
 * rebuilds the hierarchy for each test after clearing the shared Journal.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "support/Recorder.h"

using engine::GameObject;
using engine::Handle;
using engine::Scene;
using testsupport::Journal;
using testsupport::Recorder;

namespace {

struct Linker : engine::Component {
  Handle<GameObject> inside;     // points into the cloned hierarchy
  Handle<GameObject> outside;    // points at a scene object
  Handle<Recorder> recorder;     // a component inside the hierarchy
  std::vector<Handle<GameObject>> many;
  float speed = 1;
  int runtimeOnly = 0;           // not declared: clones start from the default

  // Lists the fields that Instantiate carries over. A handle missing here would not be remapped;
  // it would start from its default in the clone.
  static void DeclareFields(engine::Fields<Linker>& f) {
    f.Add("inside", &Linker::inside);
    f.Add("outside", &Linker::outside);
    f.Add("recorder", &Linker::recorder);
    f.Add("many", &Linker::many);
    f.Add("speed", &Linker::speed);
  }
};

class CloneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Journal().clear();
    scene.SetTemplateStore(&store);
    root = &store.CreateObject("unit");
    root->SetTag("Enemy");
    body = &store.CreateObject("body", root);
    body->transform().SetLocalPosition({0, 0.5f});
    rec = &body->AddComponent<Recorder>();
    rec->label = "body";
    link = &root->AddComponent<Linker>();
    target = &scene.CreateObject("tower");
    link->inside = body;
    link->outside = target;
    link->recorder = rec;
    link->many = {body, target};
    link->speed = 4;
    link->runtimeOnly = 9;
  }
  // Declared before scene and so destroyed after it, because SetUp hands the scene a pointer to
  // this store.
  Scene store{Scene::Kind::TemplateStore};
  Scene scene;
  GameObject* root = nullptr;
  GameObject* body = nullptr;
  GameObject* target = nullptr;
  Recorder* rec = nullptr;
  Linker* link = nullptr;
};

}  // namespace

TEST_F(CloneTest, ReferencesInsideAreRemappedOutsideKept) {
  EXPECT_TRUE(Journal().empty()) << "templates never run their lifecycle";
  GameObject& clone = scene.Instantiate(*root, {5, 1});
  Linker* l = clone.GetComponent<Linker>();
  ASSERT_NE(l, nullptr);
  GameObject* cloneBody = &clone.transform().GetChild(0).gameObject();
  EXPECT_EQ(l->inside.get(), cloneBody);
  EXPECT_EQ(l->outside.get(), target);
  EXPECT_EQ(l->recorder.get(), cloneBody->GetComponent<Recorder>());
  ASSERT_EQ(l->many.size(), 2u);
  // Remapping is decided for each element: the first handle moves to the cloned child, the second
  // keeps pointing at the tower.
  EXPECT_EQ(l->many[0].get(), cloneBody);
  EXPECT_EQ(l->many[1].get(), target);
  EXPECT_FLOAT_EQ(l->speed, 4);
  EXPECT_EQ(l->runtimeOnly, 0);
  EXPECT_EQ(clone.tag(), "Enemy");
  // The root is placed at y = 1 and the child keeps its local offset of 0.5, which gives 1.5.
  EXPECT_FLOAT_EQ(cloneBody->transform().position().y, 1.5f);
  EXPECT_EQ(cloneBody->GetComponent<Recorder>()->label, "body");
  // The template itself is untouched.
  EXPECT_EQ(link->inside.get(), body);
}

TEST_F(CloneTest, CloneIsAwakeButStartsOnlyAtTheNextFrame) {
  GameObject& clone = scene.Instantiate(*root, {0, 0});
  // The entries already say "body", so the label was copied before Awake ran.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"body.Awake", "body.OnEnable"}));
  clone.transform().GetChild(0).gameObject().GetComponent<Recorder>()->label = "set";
  scene.Step(0.02f);
  EXPECT_EQ(Journal().back(), "set.Update");
  // Entries 0 and 1 are Awake and OnEnable, so Start comes third, and it sees the label changed
  // after the clone woke.
  EXPECT_EQ(Journal()[2], "set.Start");
}

TEST_F(CloneTest, CloneKeepsTheTemplatesActiveFlag) {
  root->SetActive(false);
  GameObject& clone = scene.Instantiate(*root, {0, 0});
  EXPECT_FALSE(clone.activeSelf());
  EXPECT_TRUE(Journal().empty());
  clone.SetActive(true);
  EXPECT_EQ(Journal().front(), "body.Awake");
}

TEST_F(CloneTest, ComponentOverloadReturnsTheClonesComponent) {
  Recorder& r = scene.Instantiate(*rec, {1, 1});
  EXPECT_NE(&r, rec);
  EXPECT_EQ(&r.gameObject().scene(), &scene);
  // The two are the clone's Recorder and the template's own, so this search also covers the
  // attached store.
  EXPECT_EQ(scene.FindObjectsOfTypeAll<Recorder>().size(), 2u);
}
