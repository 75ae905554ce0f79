#include "app/sim/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/Ability/Ability.h"
#include "game/Ability/CurrentAbility.h"
#include "game/Ability/DelayedClickTargeting.h"
#include "game/Combat/CooldownStore.h"
#include "game/Control/EnemyController.h"
#include "game/Control/EnemyRegistry.h"
#include "game/Core/LanguageSettings.h"
#include "game/Core/ShowHideGameobjects.h"
#include "game/Mana.h"
#include "game/Reward/BoxDropper.h"
#include "game/Stats/BaseStats.h"
#include "game/Stats/Health.h"
#include "game/UI/UIControl.h"

namespace kestrow_sim {

namespace {

using engine::GameObject;
using engine::Vec2;
namespace ab = Kestrow::Ability;

constexpr const char* kStartButton = "Battle Canvas/Start Wawe Button";
constexpr const char* kSpeedButton = "Battle Canvas/Speed Up Button";
constexpr const char* kRewardPanel = "Reward Canvas/Reward Panel";
constexpr const char* kGetRewardButton = "Reward Canvas/Reward Panel/Frame/Get Reward Button";
// The start button winds up before the wave starts; a press that did not take is repeated
// after this long.
constexpr double kStartRetrySeconds = 3;
// Where a character takes a touch: its collider stands on its feet.
constexpr Vec2 kCharacterTouchOffset{0, 0.6f};
// A use is worth it when it covers this many enemies, or any enemy that has come this close
// to the tower (world x).
constexpr int kCrowdWorthAUse = 2;
constexpr float kCloseToTheTowerX = 1;
// Frames between two looks at the menu when there is nothing to do in it.
constexpr int kMenuGlanceFrames = 6;
// The one visit to the theme panel and the settings after the first battle: Dark (one step
// forward from Forest), then hit flashes off. A button that is not showing (flashes already off
// in a resumed campaign) is skipped.
const char* const kMenuVisit[] = {
    "Battle Canvas/Theme Button",
    "Panels/Theme Panel/Forward Button",
    "Panels/Theme Panel/Apply Button",
    "Panels/Theme Panel/Close Button",
    "Battle Canvas/Settings Button",
    "Panels/Option Panel/Graphics Tab",
    "Panels/Option Panel/Graphics Panel/Hit Effect Row/On Button",
    "Panels/Option Panel/Apply Button",
    "Panels/Option Panel/Close Button",
};
// The language chooser offers English, then Turkish: one step on is Turkish.
const char* const kTurkishVisit[] = {
    "Battle Canvas/Settings Button",
    "Panels/Option Panel/Language Tab",
    "Panels/Option Panel/Language Panel/Language Row/Next Button",
    "Panels/Option Panel/Apply Button",
    "Panels/Option Panel/Close Button",
};
// Frames between two taps of the visit: the panel a tap opens shows up meanwhile.
constexpr int kMenuVisitTapFrames = 6;
// Aims are kept above the bottom row of the battle screen's buttons.
constexpr float kLowestAimY = -3.9f;

// Where the area queries see an enemy: its feet box, else its position.
Vec2 FeetOf(const GameObject& enemy) {
  Vec2 p = enemy.transform().position();
  if (const auto* box = enemy.GetComponent<engine::BoxCollider2D>()) p = p + box->offset();
  return p;
}

bool IsAlive(const GameObject& enemy) {
  const auto* health = enemy.GetComponent<Kestrow::Stats::Health>();
  return health && !health->IsDead();
}

}  // namespace

Autopilot::Autopilot(engine::Scene& scene) : scene_(scene) {}

int Autopilot::TakeNewEnemyCount() {
  int n = newEnemies_;
  newEnemies_ = 0;
  return n;
}

void Autopilot::CountNewEnemies() {
  auto* registry = scene_.FindSystem<Kestrow::Control::EnemyRegistry>();
  if (!registry) return;
  // The registry is in creation order: the newcomers are at its end.
  const auto& enemies = registry->enemies();
  uint64_t newest = lastEnemyOrder_;
  for (auto it = enemies.rbegin(); it != enemies.rend(); ++it) {
    uint64_t order = (*it)->gameObject().creationOrder();
    if (order <= lastEnemyOrder_) break;
    ++newEnemies_;
    newest = std::max(newest, order);
  }
  lastEnemyOrder_ = newest;
}

void Autopilot::BeforeFrame() {
  CountNewEnemies();
  if (planned_.empty()) {
    if (waitFrames_ > 0) {
      --waitFrames_;
    } else if (GameObject* o = scene_.FindWithTag("GameController")) {
      if (auto* controller = o->GetComponent<Kestrow::Core::ShowHideGameobjects>()) {
        if (controller->isGameMode)
          PlanBattle(*controller);
        else
          PlanMenu(*controller);
      }
    }
  }
  if (planned_.empty()) return;
  // One step of the finger per frame: down in one, up in the next, as a quick tap is.
  PlannedTouch t = planned_.front();
  planned_.pop_front();
  auto& input = scene_.System<engine::Input>();
  if (t.kind == TouchKind::Down)
    input.QueueTouchDown(finger_, t.screen);
  else
    input.QueueTouchUp(finger_++, t.screen);
}

void Autopilot::PlanMenuVisits(const Kestrow::Core::ShowHideGameobjects& controller) {
  if (!controller.isInMenu) return;
  if (!menuVisited_ && controller.currentEnemySpawnerIndex >= 1) {
    menuVisited_ = true;
    menuVisit_.insert(menuVisit_.end(), std::begin(kMenuVisit), std::end(kMenuVisit));
  }
  auto* language = controller.GetComponent<Kestrow::Core::LanguageSettings>();
  if (!turkishVisited_ && controller.GetCurrentWawe() >= kTurkishFromWave && language &&
      language->language == Kestrow::UI::Languages::English) {
    turkishVisited_ = true;
    menuVisit_.insert(menuVisit_.end(), std::begin(kTurkishVisit), std::end(kTurkishVisit));
  }
}

void Autopilot::PlanMenu(Kestrow::Core::ShowHideGameobjects& controller) {
  aimPending_ = false;
  if (scene_.Find(kRewardPanel)) {
    if (TapUi(kGetRewardButton)) ++rewardsCollected_;
    waitFrames_ = 10;
    return;
  }
  for (Kestrow::Reward::BoxDropper* box : scene_.FindObjectsOfType<Kestrow::Reward::BoxDropper>()) {
    if (!box->isOpenable || box->isClicked) continue;
    TapWorld(box->transform().position() + Vec2{0, 0.3f});
    ++boxesOpened_;
    waitFrames_ = 20;
    return;
  }
  PlanMenuVisits(controller);
  if (ContinueMenuVisit()) return;
  // Nothing in the menu sells anything yet; coins and diamonds are kept for when it does.
  // A player glances at the menu now and then, not every frame: the searches above walk the scene.
  waitFrames_ = kMenuGlanceFrames;
  if (!controller.isInMenu) return;
  const double now = scene_.time().time;
  if (startPressedAt_ >= 0 && now - startPressedAt_ < kStartRetrySeconds) return;
  GameObject* canvas = scene_.FindWithTag("GameCanvas");
  auto* hud = canvas ? canvas->GetComponent<Kestrow::UI::UIControl>() : nullptr;
  if (hud && !hud->isClickable) return;
  if (TapUi(kStartButton)) startPressedAt_ = now;
}

bool Autopilot::ContinueMenuVisit() {
  while (!menuVisit_.empty()) {
    const std::string path = menuVisit_.front();
    menuVisit_.pop_front();
    if (TapUi(path)) {
      waitFrames_ = kMenuVisitTapFrames;
      return true;
    }
  }
  return false;
}

void Autopilot::PlanBattle(Kestrow::Core::ShowHideGameobjects& controller) {
  startPressedAt_ = -1;
  if (aimPending_) {
    aimPending_ = false;
    // The touch on the character started the aim; the finger now goes where the crowd is.
    if (controller.IsAbilityMode()) {
      TapWorld(pendingAim_);
      ++abilitiesUsed_;
      waitFrames_ = 3;
    }
    return;
  }
  if (controller.IsAbilityMode()) return;  // someone else is aiming (a touch of the player)
  if (scene_.time().timeScale > 0 && scene_.time().timeScale < kPlaySpeed) {
    if (TapUi(kSpeedButton)) {
      waitFrames_ = 1;
      return;
    }
  }
  GameObject* user = nullptr;
  Vec2 aim;
  if (ChooseAbilityUse(user, aim)) {
    TapWorld(user->transform().position() + kCharacterTouchOffset);
    aimPending_ = true;
    pendingAim_ = aim;
    // The aim only begins once the screen has been free of fingers for a frame.
    waitFrames_ = 2;
    return;
  }
  // Looking for a crowd is not free: look again a few frames later.
  waitFrames_ = 5;
}

bool Autopilot::ChooseAbilityUse(GameObject*& user, Vec2& aim) {
  GameObject* playerObject = scene_.FindWithTag("Player");
  auto* mana = playerObject ? playerObject->GetComponent<Kestrow::Mana>() : nullptr;
  if (!mana) return false;
  int bestCount = 0;
  for (GameObject* character : scene_.FindGameObjectsWithTag("Ent")) {
    auto* current = character->GetComponent<ab::CurrentAbility>();
    ab::Ability* ability = current ? current->GetCurrentAbility() : nullptr;
    if (!ability || !ability->isManuel) continue;
    auto* aiming = dynamic_cast<const ab::DelayedClickTargeting*>(ability->targetingStrategy);
    if (!aiming) continue;
    const auto* store = character->GetComponent<Kestrow::Combat::CooldownStore>();
    if (store && store->GetTimeRemaining(ability) > 0) continue;
    auto* stats = character->GetComponent<Kestrow::Stats::BaseStats>();
    float cost = stats ? stats->GetStat(Kestrow::Stats::Stat::Mana) : ability->manaCost;
    if (mana->GetMana() < cost) continue;
    Vec2 point;
    int covered = BestAim(*aiming, point);
    if (covered > bestCount) {
      bestCount = covered;
      user = character;
      aim = point;
    }
  }
  return bestCount > 0;
}

int Autopilot::BestAim(const ab::DelayedClickTargeting& aiming, Vec2& aim) const {
  auto* registry = scene_.FindSystem<Kestrow::Control::EnemyRegistry>();
  engine::Camera* camera = engine::Camera::main(scene_);
  if (!registry || !camera) return 0;
  // Only what the player can see is aimed at.
  const float screenRight = camera->ScreenToWorldPoint({float(engine::Screen().width()), 0}).x;
  using DCT = ab::DelayedClickTargeting;
  std::vector<Vec2> feet;
  feet.reserve(registry->size());
  for (const Kestrow::Control::EnemyController* e : registry->enemies()) {
    const GameObject& enemy = e->gameObject();
    if (!IsAlive(enemy)) continue;
    Vec2 p = FeetOf(enemy);
    if (p.x < DCT::boundaryMinX || p.x > std::min(DCT::boundaryMaxX, screenRight)) continue;
    feet.push_back(p);
  }
  const auto& shape = aiming.targetingType;
  const bool box = shape.targetingShape == Kestrow::TargetingShape::Box;
  int bestCount = 0;
  float bestX = 0;
  for (Vec2 centre : feet) {
    int count = 0;
    for (Vec2 p : feet) {
      Vec2 d = p - centre;
      count += box ? (std::abs(d.x) <= shape.width / 2 && std::abs(d.y) <= shape.height / 2)
                   : (d.x * d.x + d.y * d.y <= shape.areaAffectRadius * shape.areaAffectRadius);
    }
    // Ties go to the crowd nearest the tower.
    if (count > bestCount || (count == bestCount && centre.x < bestX)) {
      bestCount = count;
      bestX = centre.x;
      aim = box ? centre - shape.tolerance : centre;
    }
  }
  if (bestCount < kCrowdWorthAUse && !(bestCount > 0 && bestX < kCloseToTheTowerX)) return 0;
  // The touch has to start inside the aiming zone; the marker stays inside its own limits.
  aim.x = std::clamp(aim.x, std::max(DCT::boundaryMinX, aiming.minX), std::min(DCT::boundaryMaxX, aiming.maxX));
  aim.y = std::clamp(aim.y, std::max({DCT::boundaryMinY, aiming.minY, kLowestAimY}),
                     std::min(DCT::boundaryMaxY, aiming.maxY));
  return bestCount;
}

bool Autopilot::TapUi(const std::string& path) {
  GameObject* o = scene_.Find(path);
  const auto* rect = o ? o->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect) return false;
  Tap(rect->ScreenRect().center());
  return true;
}

void Autopilot::TapWorld(Vec2 world) {
  if (engine::Camera* camera = engine::Camera::main(scene_)) Tap(camera->WorldToScreenPoint(world));
}

void Autopilot::Tap(Vec2 screen) {
  planned_.push_back({TouchKind::Down, screen});
  planned_.push_back({TouchKind::Up, screen});
}

}  // namespace kestrow_sim
