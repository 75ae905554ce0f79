#pragma once
// Units for the Health tests: an object with BaseStats (whose endless-scaling health is the
// unit's full health) and Health, optionally a body child with two sprites, built inactive
// and woken with one frame.
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/StorageTestFolder.h"
#include "game/Stats/Health.h"
#include "game/Stats/InfinitiveStats.h"
#include "tests/game/stats/StatsFixture.h"

namespace statstest {

using Kestrow::Stats::Health;

struct Unit {
  engine::GameObject* object = nullptr;
  Health* health = nullptr;
  Kestrow::Stats::BaseStats* stats = nullptr;
  engine::GameObject* body = nullptr;
  std::vector<engine::SpriteRenderer*> sprites;  // on the body (and its child), or the unit's own
};

class HealthTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::BindDefaultKeyValueStore(folder.path());
    scaling.baseValues.health = 100;
    scaling.data.health = 1;
  }

  // `withBody`: the sprites sit on a child "body" (and a grandchild), as on enemies;
  // otherwise on the unit itself, as on the tower.
  Unit MakeUnit(Health::CharacterType type, bool withBody, bool wake = true) {
    Unit u;
    u.object = &scene.CreateObject("unit");
    u.object->SetActive(false);
    u.stats = &u.object->AddComponent<Kestrow::Stats::BaseStats>();
    u.stats->infinitiveData = &scaling;
    u.health = &u.object->AddComponent<Health>();
    u.health->characterType = type;
    if (withBody) {
      u.body = &scene.CreateObject("body", u.object);
      u.sprites.push_back(&u.body->AddComponent<engine::SpriteRenderer>());
      engine::GameObject& arm = scene.CreateObject("arm", u.body);
      u.sprites.push_back(&arm.AddComponent<engine::SpriteRenderer>());
      u.health->body = u.body;
    } else {
      u.sprites.push_back(&u.object->AddComponent<engine::SpriteRenderer>());
    }
    if (wake) {
      u.object->SetActive(true);
      scene.Step(kFrame);
    }
    return u;
  }

  storage_test::TempFolder folder;
  engine::Scene scene;
  Kestrow::Stats::InfinitiveStats scaling;
};

}  // namespace statstest
