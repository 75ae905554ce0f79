/*
 * Checks what reaches the renderer for a set of sprites: the order of the draw calls, their
 * rectangles, angles, flips and tints, and which sprites are left out. The drawing tests place
 * sprites through the shared render scene, step a frame and read the recorded calls; a changed
 * property shows in the next frame. Others run a bare scene without a renderer, or write a small
 * content folder to disk and read the errors that loading it reports.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/RenderTestScene.h"

using engine::Color;
using engine::SpriteMaterial;
using engine::Vec2;
using rendertest::RenderScene;

TEST(SpriteRendererTest, DrawsBySortingLayerThenOrderThenCreation) {
  RenderScene t;
  // Created in an order that matches none of the expected drawing order.
  t.Sprite("arrow", "arrow", "Projectile");
  t.Sprite("goblin-b", "goblin-b", "Enemy", 0);
  t.Sprite("sky", "sky", "Background");
  t.Sprite("goblin-behind", "goblin-behind", "Enemy", -1);
  t.Sprite("goblin-c", "goblin-c", "Enemy", 0);
  t.Sprite("tower", "tower", "Tower", 5);
  t.Sprite("plain", "plain");  // "Default"
  t.Frame();
  // The layer outranks the order: the tower with order 5 still comes before the goblin with -1,
  // because Tower lies below Enemy. goblin-b and goblin-c tie on both, so the one created first is
  // drawn first.
  EXPECT_EQ(t.renderer.SpriteOrder(),
            (std::vector<std::string>{"sky", "plain", "tower", "goblin-behind", "goblin-b", "goblin-c", "arrow"}));
}

TEST(SpriteRendererTest, ChangingTheLayerAtRunTimeReordersTheNextFrame) {
  RenderScene t;
  auto& stuck = t.Sprite("stuck", "stuck", "Projectile");
  t.Sprite("goblin", "goblin", "Enemy");
  t.Frame();
  ASSERT_EQ(t.renderer.SpriteOrder(), (std::vector<std::string>{"goblin", "stuck"}));
  stuck.SetSortingLayer("Enemy", -1);  // an arrow that sticks goes behind the units
  t.Frame();
  EXPECT_EQ(t.renderer.SpriteOrder(), (std::vector<std::string>{"stuck", "goblin"}));
}

TEST(SpriteRendererTest, TintFlipAndSilhouetteReachTheRenderer) {
  RenderScene t;
  auto& s = t.Sprite("enemy", "enemies/goblin.svg", "Enemy");
  s.color = {0, 1, 0, 0.5f};
  s.material = SpriteMaterial::Silhouette;
  s.flipX = true;
  t.Frame();
  // Calls are looked up by sprite path, not by object name; null means the sprite was not drawn.
  const auto* call = t.renderer.FindSprite("enemies/goblin.svg");
  ASSERT_NE(call, nullptr);
  EXPECT_EQ(call->color, (Color{0, 1, 0, 0.5f}));
  EXPECT_EQ(call->material, SpriteMaterial::Silhouette);
  EXPECT_TRUE(call->flipX);
  EXPECT_FALSE(call->flipY);

  s.material = SpriteMaterial::Default;
  s.color = Color::White();
  t.Frame();
  // Each frame records its calls anew, so the pointer from the frame before must not be read
  // again.
  call = t.renderer.FindSprite("enemies/goblin.svg");
  EXPECT_EQ(call->material, SpriteMaterial::Default);
  EXPECT_EQ(call->color, Color::White());
}

TEST(SpriteRendererTest, NegativeScaleMirrorsLikeFlip) {
  RenderScene t;
  auto& s = t.Sprite("enemy", "e");
  // The sign of the scale and the flip flag cancel each other: -1 without the flag is mirrored, -1
  // with the flag is not.
  s.transform().SetLocalScale({-1, 1});
  t.Frame();
  EXPECT_TRUE(t.renderer.FindSprite("e")->flipX);
  s.flipX = true;  // mirrored twice reads the right way round
  t.Frame();
  EXPECT_FALSE(t.renderer.FindSprite("e")->flipX);
}

TEST(SpriteRendererTest, PlacesThePivotAtTheObjectAndSizesAtOneHundredPixelsPerUnit) {
  RenderScene t;  // 1080 pixels show 11.25 units: 96 pixels per unit
  // At 100 picture pixels per unit this is 2.6 x 5.6 world units, which at 96 screen pixels per
  // unit gives 249.6 x 537.6 on screen.
  t.renderer.SetSpriteSize("tower", {260, 560});
  auto& s = t.Sprite("tower", "tower", "Tower", 0, {-8, -3.5f});
  s.pivot = {0.5f, 0};  // feet on the ground line
  t.Frame();
  const auto* call = t.renderer.FindSprite("tower");
  ASSERT_NE(call, nullptr);
  const float ppu = 1080 / 11.25f;
  EXPECT_NEAR(call->rect.width, 2.6f * ppu, 0.01f);
  EXPECT_NEAR(call->rect.height, 5.6f * ppu, 0.01f);
  // The bottom centre of the picture sits at the object's screen position.
  Vec2 feet{960 - 8 * ppu, 540 + 3.5f * ppu};
  // The feet are at (960 - 768, 540 + 336) = (192, 876). World y runs up and screen y down, so y =
  // -3.5 lies below the middle of the screen.
  EXPECT_NEAR(call->rect.x + call->rect.width / 2, feet.x, 0.01f);
  EXPECT_NEAR(call->rect.y + call->rect.height, feet.y, 0.01f);
  // The origin is measured from the top of the rectangle, so a pivot at the bottom lies a full
  // height down.
  EXPECT_NEAR(call->origin.y, call->rect.height, 0.01f);

  s.size = {1, 2};  // an explicit world size wins over the picture's own
  s.transform().SetLocalScale({2, 2});
  t.Frame();
  call = t.renderer.FindSprite("tower");
  // The size of 1 x 2 units is still multiplied by the scale of 2: 2 x 4 units, or 192 x 384
  // pixels.
  EXPECT_NEAR(call->rect.width, 2 * ppu, 0.01f);
  EXPECT_NEAR(call->rect.height, 4 * ppu, 0.01f);
}

TEST(SpriteRendererTest, RotationTurnsAnticlockwiseOnScreen) {
  RenderScene t;
  auto& s = t.Sprite("arrow", "arrow");
  s.transform().SetRotation(30);
  t.Frame();
  // Screen angles turn clockwise, world angles anticlockwise.
  EXPECT_FLOAT_EQ(t.renderer.FindSprite("arrow")->angle, -30);
}

TEST(SpriteRendererTest, DisabledDestroyedAndOffScreenSpritesAreNotDrawn) {
  RenderScene t;
  auto& hidden = t.Sprite("hidden", "hidden");
  auto& gone = t.Sprite("gone", "gone");
  // The view reaches only 10 units to each side of the camera, so x = 40 is well outside.
  t.Sprite("far", "far", "Default", 0, {40, 0});
  t.Sprite("shown", "shown");
  auto& faded = t.Sprite("faded", "faded");
  faded.color.a = 0;
  hidden.gameObject().SetActive(false);
  t.scene.Destroy(gone.gameObject());
  t.Frame();  // destroyed at the end of this frame
  t.Frame();
  EXPECT_EQ(t.renderer.SpriteOrder(), (std::vector<std::string>{"shown"}));
  // Inactive and destroyed sprites leave the render system. Those off screen or with zero alpha
  // stay registered and are passed over only when drawing, so they can reappear without
  // registering again.
  EXPECT_EQ(t.scene.System<engine::RenderSystem>().spriteCount(), 3u);  // shown, far, faded
}

TEST(SpriteRendererTest, UnknownSortingLayerDrawsOnDefaultWithOneWarning) {
  RenderScene t;
  // The capture starts before the sprite is made, so a warning given while the layer is being set
  // is counted as well.
  engine::LogCapture log;
  auto& s = t.Sprite("typo", "typo", "Enmy");
  t.Sprite("tower", "tower", "Tower");
  t.Frame();
  // The second frame shows that the warning is not repeated for every frame drawn.
  t.Frame();
  // Falling back to Default puts the sprite below Tower, so it is drawn first.
  EXPECT_EQ(t.renderer.SpriteOrder(), (std::vector<std::string>{"typo", "tower"}));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
  EXPECT_TRUE(log.Contains("Enmy"));
  EXPECT_EQ(s.SortingLayerIndex(), engine::SortingLayerIndex("Default"));
}

TEST(SpriteRendererTest, HeadlessSceneWithoutRendererDrawsNothingAndStillRuns) {
  engine::Scene scene;
  auto& s = scene.CreateObject("a").AddComponent<engine::SpriteRenderer>();
  s.sprite = "x";
  scene.Step(0.016f);
  // The sprite registers even though no renderer was ever set; only the drawing is left out.
  EXPECT_EQ(scene.System<engine::RenderSystem>().spriteCount(), 1u);
}

namespace {
// A content folder on disk for one test, removed again by the destructor. The process id in its
// name keeps test runs at the same time apart.
struct ContentFolder {
  std::filesystem::path root;
  explicit ContentFolder(const std::string& name) {
    root = std::filesystem::temp_directory_path() / ("kestrow-render-" + name + "-" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left behind.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "templates");
    std::filesystem::create_directories(root / "sprites/enemies");
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before the folder is loaded.
    std::ofstream(root / "sprites/enemies/goblin.svg") << "<svg width=\"10\" height=\"10\"></svg>";
    // Only these two layers exist for this content, which makes 'Ground' unknown.
    std::ofstream(root / "project.json") << R"({"sortingLayers": ["Background", "Enemy"]})";
  }
  ~ContentFolder() { std::filesystem::remove_all(root); }
  void Template(const std::string& id, const std::string& json) {
    // An id may contain slashes, so its parent folders are made first; opening a stream does not
    // create them.
    std::filesystem::create_directories((root / "templates" / id).parent_path());
    std::ofstream(root / "templates" / (id + ".json")) << json;
  }
};
}  // namespace

TEST(SpriteRendererTest, ContentNamesUnknownLayersAndMissingOrUnsafeSpriteFiles) {
  engine::RegisterRenderTypes();
  ContentFolder c("validate");
  // This template is the control: its name must not turn up in the report.
  c.Template("good", R"({"components": [{"type": "SpriteRenderer", "sprite": "enemies/goblin.svg", "sortingLayer": "Enemy"}]})");
  c.Template("bad", R"({"components": [
      {"type": "SpriteRenderer", "sprite": "enemies/orc.svg", "sortingLayer": "Enemy"},
      {"type": "SpriteRenderer", "sprite": "enemies/goblin.svg", "sortingLayer": "Ground"},
      {"type": "SpriteRenderer", "sprite": "../project.json"}]})");
  engine::AssetDatabase db;
  EXPECT_FALSE(db.LoadFolder(c.root));
  std::string report = db.ErrorReport();
  // A message names the file and then the place in its JSON, with components counted from 0.
  EXPECT_NE(report.find("bad.json: /components/0: no sprite file 'sprites/enemies/orc.svg'"), std::string::npos) << report;
  EXPECT_NE(report.find("/components/1: unknown sorting layer 'Ground'"), std::string::npos) << report;
  // The path leads out of sprites/ to a project.json that does exist, so the complaint is about
  // the form of the path, not about a missing file.
  EXPECT_NE(report.find("/components/2: sprite '../project.json' must be a plain path"), std::string::npos) << report;
  EXPECT_EQ(report.find("good.json"), std::string::npos) << report;
}

namespace {
// A service that, in its fixed step, makes objects whose components create more services:
// what a trigger callback spawning an effect does in the first frame of a scene.
struct Spawner : engine::SceneSystem {
  using SceneSystem::SceneSystem;
  int spawned = 0;
  void FixedStep() override {
    // Only the first fixed step makes an object; later ones just raise the count.
    if (spawned++ > 0) return;
    engine::GameObject& o = scene().CreateObject("effect");
    o.AddComponent<engine::SpriteRenderer>().sprite = "effects/explosion.svg";
  }
};
// Each N is a type of its own, so every Filler takes a separate place in the scene's list of
// systems.
template <int N>
struct Filler : engine::SceneSystem {
  using SceneSystem::SceneSystem;
};
}  // namespace

TEST(SpriteRendererTest, SpriteMadeDuringAFixedStepRegistersWithANewRenderSystem) {
  engine::Scene scene;
  // The spawner runs first, and the list is full: the new render system moves the list in
  // memory while the scene is still going through it.
  Spawner& spawner = scene.System<Spawner>();
  scene.System<Filler<1>>();
  scene.System<Filler<2>>();
  scene.System<Filler<3>>();
  // FindSystem only looks, while System creates what is absent. The render system must not exist
  // yet, so that adding the sprite during the step has to create it.
  ASSERT_EQ(scene.FindSystem<engine::RenderSystem>(), nullptr);
  // One fixed interval is exactly enough for a single fixed step.
  scene.Step(engine::Time::kFixedDeltaTime);
  EXPECT_EQ(spawner.spawned, 1);
  ASSERT_NE(scene.FindSystem<engine::RenderSystem>(), nullptr);
  EXPECT_EQ(scene.FindSystem<engine::RenderSystem>()->spriteCount(), 1u);
}
