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
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/Ability/Ability.h"
#include "game/Ability/CurrentAbility.h"
#include "game/Ability/DelayedClickTargeting.h"
#include "game/Ability/ImmediateTargeting.h"
#include "game/Ability/LocationTargeting.h"
#include "game/Ability/SpawnTargeting.h"
#include "game/Combat/CooldownStore.h"
#include "game/Control/EnemyController.h"
#include "game/Control/EnemyRegistry.h"
#include "game/Core/LanguageSettings.h"
#include "game/Core/CharacterButtonControl.h"
#include "game/Core/ShowHideGameobjects.h"
#include "game/Guide/PlayerGuide.h"
#include "game/Guide/UpgradeGuide.h"
#include "game/Shop/Purse.h"
#include "game/Shop/ShopCharacters.h"
#include "game/Shop/ShopObject.h"
#include "game/Stats/CharacterShopStat.h"
#include "game/Stats/InfinitiveStats.h"
#include "game/Stats/InfoStats.h"
#include "game/UI/BuyingInfoPanel.h"
#include "game/UI/ShopPanel.h"
#include "game/UI/UpgradeStatPanel.h"
#include "game/Mana.h"
#include "game/Reward/BoxDropper.h"
#include "game/Stats/BaseStats.h"
#include "game/Stats/Health.h"
#include "game/UI/UIControl.h"
#include "game/UI/WawePassPanel.h"

namespace kestrow_sim {

namespace {

using engine::GameObject;
using engine::Vec2;
namespace ab = Kestrow::Ability;

constexpr const char* kStartButton = "Battle Canvas/Start Wawe Button";
constexpr const char* kSpeedButton = "Battle Canvas/Speed Up Button";
constexpr const char* kRewardPanel = "Reward Canvas/Reward Panel";
constexpr const char* kGetRewardButton = "Reward Canvas/Reward Panel/Frame/Get Reward Button";
constexpr const char* kPassPanel = "Panels/Wawe Pass Panel";
constexpr const char* kFiveWavePass = "Panels/Wawe Pass Panel/Frame/Five Wave Button";
constexpr const char* kClosePass = "Panels/Wawe Pass Panel/Frame/Close Button";
// The battle report after a win or a loss: read, then touched away.
constexpr const char* kReportPanels[] = {"victory/Frame", "defeat/Frame"};
// The start button winds up before the wave starts; a press that did not take is repeated
// after this long.
constexpr double kStartRetrySeconds = 3;
// A purchase is a handful of touches; a menu visit makes at most this many.
constexpr int kPurchasesPerVisit = 12;
// A use is worth it when it covers this many enemies, or any enemy that has come this close
// to the tower (world x).
constexpr int kCrowdWorthAUse = 2;
constexpr float kCloseToTheTowerX = 1;
// An ability on the whole field (more coins from every enemy) waits for a bigger crowd.
constexpr int kCrowdForAFieldWideUse = 5;
// Frames between two looks at the menu when there is nothing to do in it.
constexpr int kMenuGlanceFrames = 6;
// The one visit to the theme panel and the settings after the first battle: Dark (one step
// forward from Forest), then hit flashes off. A button that is not showing (flashes already off
// in a resumed campaign) is skipped.
const char* const kMenuVisit[] = {
    "Battle Canvas/Upgrade Panel/Theme Button",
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
// Tries at following the upgrade guide before the autopilot leaves it be.
constexpr int kGuideErrands = 3;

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

using Kestrow::Core::CharacterButtonControl;
using Kestrow::Shop::ShopObject;

using Kestrow::Shop::StatsOf;

bool AtLevelCap(const GameObject* character) {
  const auto* stats = StatsOf(character);
  const auto* info = stats ? stats->GetInfoStats() : nullptr;
  return info && info->hasMaxLevel && stats->CalculateLevel() >= info->maxLevel;
}

Kestrow::UI::BuyingInfoPanel* PanelOf(const CharacterButtonControl& slot) {
  return slot.buyingInfoPanel ? slot.buyingInfoPanel->GetComponent<Kestrow::UI::BuyingInfoPanel>() : nullptr;
}

Kestrow::UI::ShopPanel* ListOf(const CharacterButtonControl& slot) {
  return slot.shopPanel ? slot.shopPanel->GetComponent<Kestrow::UI::ShopPanel>() : nullptr;
}

}  // namespace

Autopilot::Autopilot(engine::Scene& scene) : scene_(scene) {}

const std::vector<ShopObject*>& Autopilot::RowsOf(const CharacterButtonControl& slot) {
  static const std::vector<ShopObject*> kNone;
  const GameObject* content = slot.shopPanelContent.get();
  if (!content) return kNone;
  for (const auto& [seen, rows] : rowsOfFrame_)
    if (seen == content) return rows;
  return rowsOfFrame_.emplace_back(content, content->GetComponentsInChildren<ShopObject>(true)).second;
}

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
  feetGathered_ = false;
  rowsOfFrame_.clear();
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
  // The battle's report is read while the menu comes back, then touched away: it stands over
  // the field, boxes included.
  if (controller.isInMenu)
    for (const char* report : kReportPanels)
      if (TapUi(report)) {
        waitFrames_ = 10;
        return;
      }
  // Through the scene's remembered list of every box, active or not (the same order as a walk
  // over the active ones): in the menu it changes only when a box comes or goes.
  for (Kestrow::Reward::BoxDropper* box : scene_.FindObjectsOfType<Kestrow::Reward::BoxDropper>(true)) {
    if (!box->gameObject().activeInHierarchy() || !box->isOpenable || box->isClicked) continue;
    TapWorld(box->transform().position() + Vec2{0, 0.3f});
    ++boxesOpened_;
    waitFrames_ = 20;
    return;
  }
  PlanMenuVisits(controller);
  if (ContinueMenuVisit()) return;
  // A player glances at the menu now and then, not every frame: the searches above walk the scene.
  waitFrames_ = kMenuGlanceFrames;
  if (!controller.isInMenu) return;
  if (!shopping_.empty()) {
    RunShoppingStep();
    return;
  }
  if (PlanGuideErrand()) {
    RunShoppingStep();
    return;
  }
  if (shoppedThisVisit_ < kPurchasesPerVisit && (PlanSpecialStat() || PlanShopping(/*withUpgrades=*/false) || PlanTowerLevel(controller) || PlanShopping(true))) {
    RunShoppingStep();
    return;
  }
  if (CloseShopPanels()) return;
  const double now = scene_.time().time;
  if (startPressedAt_ >= 0 && now - startPressedAt_ < kStartRetrySeconds) return;
  GameObject* canvas = scene_.FindWithTag("GameCanvas");
  auto* hud = canvas ? canvas->GetComponent<Kestrow::UI::UIControl>() : nullptr;
  if (hud && !hud->isClickable) return;
  if (TapUi(kStartButton)) startPressedAt_ = now;
}

void Autopilot::NoteBattle(bool won, double towerHealthFraction) {
  comfortableWins_ = won && towerHealthFraction > 0.5 ? comfortableWins_ + 1 : 0;
}

void Autopilot::PlanOffer() {
  // An offer is decided once; a tap that did not take is repeated without counting again.
  const bool fresh = !offerOnScreen_;
  offerOnScreen_ = true;
  if (fresh) ++passesOffered_;
  GameObject* playerObject = scene_.FindWithTag("Player");
  auto* purse = playerObject ? playerObject->GetComponent<Kestrow::Shop::Purse>() : nullptr;
  GameObject* five = scene_.Find(kFiveWavePass);
  auto* fiveButton = five ? five->GetComponent<engine::Button>() : nullptr;
  const bool affordable = purse && purse->GetDiamond() >= Kestrow::UI::WawePassPanel::kFiveWaves.diamonds;
  if (comfortableWins_ >= kWinsBeforeAPass && affordable && fiveButton && fiveButton->interactable &&
      TapUi(kFiveWavePass)) {
    if (fresh) ++passesBought_;
  } else {
    TapUi(kClosePass);
  }
  // The panel is gone a frame after the tap; until then it must not count as a new offer.
  waitFrames_ = 3;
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
  shopping_.clear();
  shoppedThisVisit_ = 0;
  if (scene_.Find(kPassPanel)) {
    PlanOffer();
    return;
  }
  offerOnScreen_ = false;
  if (aimPending_) {
    aimPending_ = false;
    // The touch on the character started the aim; the finger now goes where the crowd is.
    const auto* placing = pendingPlace_;
    pendingPlace_ = nullptr;
    const GameObject* marker = placing ? placing->targetingPrefabInstance.get() : nullptr;
    if (controller.IsAbilityMode() || (marker && marker->activeInHierarchy())) {
      TapWorld(pendingAim_);
      ++abilitiesUsed_;
      waitFrames_ = 3;
    }
    return;
  }
  if (controller.IsAbilityMode()) return;  // someone else is aiming (a touch of the player)
  if (FollowPlayerGuide()) return;
  if (scene_.time().timeScale > 0 && scene_.time().timeScale < kPlaySpeed) {
    if (TapUi(kSpeedButton)) {
      waitFrames_ = 1;
      return;
    }
  }
  CharacterButtonControl* slot = nullptr;
  Vec2 aim;
  bool aimed = true;
  if (ChooseAbilityUse(slot, aim, aimed) && TapObject(&slot->gameObject())) {
    if (!aimed) {  // it fires from the slot, on points of its own
      ++abilitiesUsed_;
      waitFrames_ = 3;
      return;
    }
    aimPending_ = true;
    pendingAim_ = aim;
    // The aim only begins once the screen has been free of fingers for a frame.
    waitFrames_ = 2;
    return;
  }
  // Looking for a crowd is not free: look again a few frames later.
  waitFrames_ = 5;
}

void Autopilot::LookUpGuides() {
  if (guidesLooked_) return;
  guidesLooked_ = true;
  playerGuide_ = scene_.FindObjectOfType<Kestrow::Guide::PlayerGuide>(true);
  upgradeGuide_ = scene_.FindObjectOfType<Kestrow::Guide::UpgradeGuide>(true);
}

bool Autopilot::FollowPlayerGuide() {
  LookUpGuides();
  Kestrow::Guide::PlayerGuide* guide = playerGuide_.get();
  if (!guide || !guide->IsAbilityStepOpen() || !guide->knightButton) return false;
  CharacterButtonControl* knight = guide->knightButton.get();
  if (!TapObject(&knight->gameObject())) return false;
  // The touch starts the knight's aim: at the crowd if there is one, else straight ahead.
  pendingAim_ = ab::DelayedClickTargeting::kMarkerStart;
  GameObject* user = knight->GetCurrentUser();
  auto* current = user ? user->GetComponent<ab::CurrentAbility>() : nullptr;
  ab::Ability* ability = current ? current->GetCurrentAbility() : nullptr;
  if (auto* aiming = ability ? dynamic_cast<const ab::DelayedClickTargeting*>(ability->targetingStrategy) : nullptr)
    BestAim(*aiming, pendingAim_);
  aimPending_ = true;
  waitFrames_ = 2;
  return true;
}

bool Autopilot::PlanGuideErrand() {
  LookUpGuides();
  Kestrow::Guide::UpgradeGuide* guide = upgradeGuide_.get();
  if (!guide || guideErrands_ >= kGuideErrands || !shopping_.empty()) return false;
  // The guide shows its first highlight half a second into the menu; later steps wait on the
  // panels it points into, which the slot opens.
  if (guide->step() == Kestrow::Guide::UpgradeGuide::Step::Slot && !guide->Highlighted()) return false;
  ++guideErrands_;
  engine::Handle<Kestrow::Guide::UpgradeGuide> handle = guide;
  engine::Handle<CharacterButtonControl> slot = guide->characterButton;
  GameObject* playerObject = scene_.FindWithTag("Player");
  auto* purse = playerObject ? playerObject->GetComponent<Kestrow::Shop::Purse>() : nullptr;
  coinsBeforeShopping_ = purse ? purse->GetMoney() : 0;
  const int diamondsBefore = purse ? purse->GetDiamond() : 0;
  shopping_.push_back([this, slot] { return slot && TapObject(&slot->gameObject()); });
  // Upgrade, Special stats, critical chance: whatever the guide points at now.
  for (int i = 0; i < 3; ++i)
    shopping_.push_back([this, handle] {
      if (!handle) return true;  // followed to its end already
      GameObject* next = handle->Highlighted();
      return next && TapObject(next);
    });
  shopping_.push_back([this, slot] {
    Kestrow::UI::BuyingInfoPanel* panel = slot ? PanelOf(*slot) : nullptr;
    auto* stats = panel && panel->statsPanel ? panel->statsPanel->GetComponent<Kestrow::UI::UpgradeStatPanel>() : nullptr;
    if (stats && stats->gameObject().activeInHierarchy() && stats->quitButton)
      return TapObject(&stats->quitButton->gameObject());
    return true;
  });
  shopping_.push_back([this, slot] {
    Kestrow::UI::BuyingInfoPanel* panel = slot ? PanelOf(*slot) : nullptr;
    if (panel && panel->IsOpen() && panel->quitButton) return TapObject(&panel->quitButton->gameObject());
    return true;
  });
  shopping_.push_back([this, playerObject = engine::Handle<GameObject>(playerObject), diamondsBefore] {
    auto* p = playerObject ? playerObject->GetComponent<Kestrow::Shop::Purse>() : nullptr;
    if (p && p->GetMoney() < coinsBeforeShopping_) coinsSpent_ += coinsBeforeShopping_ - p->GetMoney();
    if (p && p->GetDiamond() < diamondsBefore) ++specialStatLevelsBought_;
    return true;
  });
  return true;
}

bool Autopilot::ChooseAbilityUse(CharacterButtonControl*& slot, Vec2& aim, bool& aimed) {
  if (!abilitiesAllowed_) return false;
  GameObject* playerObject = scene_.FindWithTag("Player");
  auto* mana = playerObject ? playerObject->GetComponent<Kestrow::Mana>() : nullptr;
  if (!mana) return false;
  int bestCount = 0;
  for (GameObject* button : scene_.FindGameObjectsWithTag("EntButton")) {
    auto* candidate = button->GetComponent<CharacterButtonControl>();
    GameObject* character = candidate ? candidate->GetCurrentUser() : nullptr;
    if (!character) continue;
    auto* current = character->GetComponent<ab::CurrentAbility>();
    ab::Ability* ability = current ? current->GetCurrentAbility() : nullptr;
    if (!ability || !ability->isManuel) continue;
    // The cooldown first: it rules out most abilities in most frames, and reads one table.
    const auto* store = character->GetComponent<Kestrow::Combat::CooldownStore>();
    if (store && store->GetTimeRemaining(ability) > 0) continue;
    auto* aiming = dynamic_cast<const ab::DelayedClickTargeting*>(ability->targetingStrategy);
    auto* points = dynamic_cast<const ab::LocationTargeting*>(ability->targetingStrategy);
    auto* placing = dynamic_cast<const ab::SpawnTargeting*>(ability->targetingStrategy);
    // Fired by the touch alone, on no one in particular (the gold rush): worth it on a crowd.
    const bool untargeted = dynamic_cast<const ab::NoTargeting*>(ability->targetingStrategy) != nullptr;
    if (!aiming && !points && !placing && !untargeted) continue;
    auto* stats = character->GetComponent<Kestrow::Stats::BaseStats>();
    float cost = stats ? stats->GetStat(Kestrow::Stats::Stat::Mana) : ability->manaCost;
    if (mana->GetMana() < cost) continue;
    Vec2 point;
    int covered = aiming     ? BestAim(*aiming, point)
                  : placing  ? BestPlace(point)
                  : points   ? CrowdOverPoints(*points)
                             : CrowdInSight();
    if (covered > bestCount) {
      bestCount = covered;
      slot = candidate;
      aim = point;
      aimed = aiming || placing;
      pendingPlace_ = placing;
    }
  }
  return bestCount > 0;
}

int Autopilot::BestAim(const ab::DelayedClickTargeting& aiming, Vec2& aim) const {
  using DCT = ab::DelayedClickTargeting;
  const std::vector<Vec2>& feet = VisibleEnemyFeet();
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

const std::vector<Vec2>& Autopilot::VisibleEnemyFeet() const {
  std::vector<Vec2>& feet = feet_;
  if (feetGathered_) return feet;
  feetGathered_ = true;
  feet.clear();
  auto* registry = scene_.FindSystem<Kestrow::Control::EnemyRegistry>();
  engine::Camera* camera = engine::Camera::main(scene_);
  if (!registry || !camera) return feet;
  // Only what the player can see is aimed at.
  const float screenRight = camera->ScreenToWorldPoint({float(engine::Screen().width()), 0}).x;
  using DCT = ab::DelayedClickTargeting;
  feet.reserve(registry->size());
  for (const Kestrow::Control::EnemyController* e : registry->enemies()) {
    const GameObject& enemy = e->gameObject();
    if (!IsAlive(enemy)) continue;
    Vec2 p = FeetOf(enemy);
    if (p.x < DCT::boundaryMinX || p.x > std::min(DCT::boundaryMaxX, screenRight)) continue;
    feet.push_back(p);
  }
  return feet;
}

int Autopilot::CrowdInSight() const {
  const int count = int(VisibleEnemyFeet().size());
  return count >= kCrowdForAFieldWideUse ? count : 0;
}

int Autopilot::BestPlace(Vec2& place) const {
  // The ground's collider, which the placing touch must land on, spans these heights.
  constexpr float kGroundTop = -3.55f, kGroundBottom = -5.4f;
  constexpr float kReach = 2;  // a summon fights what stands about this close
  const std::vector<Vec2>& feet = VisibleEnemyFeet();
  int bestCount = 0;
  for (Vec2 centre : feet) {
    int count = 0;
    for (Vec2 p : feet) count += std::abs(p.x - centre.x) <= kReach;
    if (count > bestCount) {
      bestCount = count;
      place = {centre.x, std::clamp(centre.y, kGroundBottom, kGroundTop)};
    }
  }
  return bestCount >= kCrowdWorthAUse ? bestCount : 0;
}

int Autopilot::CrowdOverPoints(const ab::LocationTargeting& points) const {
  // Points spread across the field (a volley of arrows): the enemies between their ends count.
  // Points on one spot or one line up the field: every enemy in sight may walk into them.
  using T = ab::LocationTargeting::TargetingType;
  const bool across = points.targetingType == T::xAxisTargeting || points.targetingType == T::AllAxis;
  const float minX = points.xAxisTargeting.minX - 1, maxX = points.xAxisTargeting.maxX + 1;
  int count = 0;
  float nearestX = 1e9f;
  for (Vec2 p : VisibleEnemyFeet()) {
    if (across && (p.x < minX || p.x > maxX)) continue;
    ++count;
    nearestX = std::min(nearestX, p.x);
  }
  if (count < kCrowdWorthAUse && !(count > 0 && nearestX < kCloseToTheTowerX)) return 0;
  return count;
}

bool Autopilot::TapUi(const std::string& path) {
  GameObject* o = scene_.Find(path);
  const auto* rect = o ? o->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect) return false;
  Tap(rect->ScreenRect().center());
  return true;
}

bool Autopilot::TapObject(GameObject* o) {
  if (!o || !o->activeInHierarchy()) return false;
  if (const auto* button = o->GetComponent<engine::Button>(); button && !button->interactable) return false;
  // A button without a rectangle of its own fills its parent's.
  for (GameObject* at = o; at; at = at->parent()) {
    if (const auto* rect = at->GetComponent<engine::RectTransform>()) {
      engine::Rect r = rect->ScreenRect();
      if (r.width <= 0 || r.height <= 0) return false;
      Tap(r.center());
      return true;
    }
  }
  return false;
}

// ---- shopping --------------------------------------------------------------------------------

// Whether a shop row's card lies on the screen, where a finger can reach it (a list longer
// than the screen shows only its first cards).
bool Autopilot::WithinScreen(const ShopObject& row) const {
  const auto* rect = row.gameObject().GetComponent<engine::RectTransform>();
  if (!rect) return false;
  const engine::Rect r = rect->ScreenRect();
  return r.x >= 0 && r.y >= 0 && r.x + r.width <= float(engine::Screen().width()) &&
         r.y + r.height <= float(engine::Screen().height());
}

// Every slot full and the purse rich: a character newly on sale that costs more than the one
// standing in this slot replaces it (the old one stays owned). Richness is four times the
// price, so upgrades still get their share. Calls `offer` with each such row, its price and
// the price of the character it would replace.
void Autopilot::PlanSwap(CharacterButtonControl& slot, const Kestrow::Stats::BaseStats* standing, double coins,
                         bool allowed, const std::function<void(ShopObject*, double, double)>& offer) {
  if (!allowed) return;
  const auto* standingEntry = standing ? standing->GetShopStats() : nullptr;
  const double standingPrice = standingEntry ? standingEntry->price : 0;
  for (ShopObject* r : RowsOf(slot)) {
    const Kestrow::Stats::CharacterShopStat* entry = r->shopStat;
    if (!entry) continue;
    // The price first: it rules out most rows, and the lock looks up the game's progress.
    const double price = entry->price;
    if (price <= standingPrice || price * 4 > coins || coins - price < kReserveCoins) continue;
    const GameObject* character = entry->objectToBuy.get();
    if (!StatsOf(character) || r->IsLocked() || Kestrow::Shop::IsOwned(character) || !WithinScreen(*r)) continue;
    offer(r, price, standingPrice);
  }
}

bool Autopilot::PlanShopping(bool withUpgrades) {
  GameObject* playerObject = scene_.FindWithTag("Player");
  auto* purse = playerObject ? playerObject->GetComponent<Kestrow::Shop::Purse>() : nullptr;
  if (!purse) return false;
  const double coins = purse->GetMoney();
  // The open slots, in scene order; a closed slot is not active.
  std::vector<CharacterButtonControl*> slots;
  for (GameObject* o : scene_.FindGameObjectsWithTag("EntButton"))
    if (auto* slot = o->GetComponent<CharacterButtonControl>()) slots.push_back(slot);
  auto placed = [&slots](Kestrow::Stats::CharacterClass c) {
    for (CharacterButtonControl* slot : slots)
      if (slot->CurrentUserClass() == c) return true;
    return false;
  };

  engine::Handle<CharacterButtonControl> slot;
  engine::Handle<ShopObject> row;
  enum class Errand { None, Equip, Buy, Swap, Upgrade } errand = Errand::None;
  double bestCost = 0;
  double swappedOut = 0;  // the price of the character a swap replaces
  for (CharacterButtonControl* s : slots) {
    if (s->GetCurrentUser()) {
      GameObject* character = s->GetCurrentUser();
      const auto* stats = StatsOf(character);
      // The cheapest newcomer, in the slot of the cheapest character standing.
      if (!withUpgrades)
        PlanSwap(*s, stats, coins, errand == Errand::None || errand == Errand::Swap,
                 [&](ShopObject* r, double price, double standingPrice) {
                   if (errand == Errand::Swap && (price > bestCost || (price == bestCost && standingPrice >= swappedOut)))
                     return;
                   errand = Errand::Swap, slot = s, row = r, bestCost = price, swappedOut = standingPrice;
                 });
      const auto* scaling = stats ? stats->GetInfinitiveData() : nullptr;
      if (!withUpgrades || !scaling || AtLevelCap(character)) continue;
      double cost = scaling->GetUpgradeCost();
      if (coins - cost < kReserveCoins) continue;
      if (errand == Errand::None || (errand == Errand::Upgrade && cost < bestCost)) {
        errand = Errand::Upgrade, slot = s, row = nullptr, bestCost = cost;
      }
      continue;
    }
    for (ShopObject* r : RowsOf(*s)) {
      const Kestrow::Stats::CharacterShopStat* entry = r->shopStat;
      const GameObject* character = entry ? entry->objectToBuy.get() : nullptr;
      const auto* stats = StatsOf(character);
      if (!stats || r->IsLocked()) continue;
      if (Kestrow::Shop::IsOwned(character)) {
        if (placed(stats->GetCharacterClass()) || errand == Errand::Equip) continue;
        errand = Errand::Equip, slot = s, row = r, bestCost = 0;  // free: always first
        continue;
      }
      const double price = entry->price;
      if (coins - price < kReserveCoins || errand == Errand::Equip) continue;
      // An empty slot does nothing in battle: filling one comes before any upgrade or swap.
      if (errand != Errand::Buy || price < bestCost) errand = Errand::Buy, slot = s, row = r, bestCost = price;
    }
  }
  if (errand == Errand::None) return false;

  // The touches, each checked when it is due: slot, row, the panel's button, then both closes.
  auto tapSlot = [this, slot] { return TapSlotWithPanelsClosed(slot); };
  auto tapRow = [this, slot, row] { return TapRowThroughPages(slot, row); };
  auto tapPanel = [this, slot](engine::Handle<engine::Button> Kestrow::UI::BuyingInfoPanel::*button) {
    return [this, slot, button] {
      Kestrow::UI::BuyingInfoPanel* panel = slot ? PanelOf(*slot) : nullptr;
      return panel && TapObject((panel->*button) ? &(panel->*button)->gameObject() : nullptr);
    };
  };
  auto close = [this, slot] {
    // Both closes are tried; the list's quit is under the panel's.
    Kestrow::UI::BuyingInfoPanel* panel = slot ? PanelOf(*slot) : nullptr;
    if (panel && panel->IsOpen() && panel->quitButton) return TapObject(&panel->quitButton->gameObject());
    Kestrow::UI::ShopPanel* list = slot ? ListOf(*slot) : nullptr;
    if (list && list->gameObject().activeInHierarchy() && list->quitShopButton)
      return TapObject(&list->quitShopButton->gameObject());
    return true;
  };
  coinsBeforeShopping_ = coins;
  shopping_.push_back(tapSlot);
  // A slot with a character opens its card over the list: that card goes first.
  if (errand == Errand::Swap) shopping_.push_back([this, slot] {
    Kestrow::UI::BuyingInfoPanel* panel = slot ? PanelOf(*slot) : nullptr;
    return panel && panel->IsOpen() && panel->quitButton && TapObject(&panel->quitButton->gameObject());
  });
  if (errand != Errand::Upgrade) shopping_.push_back(tapRow);
  using Panel = Kestrow::UI::BuyingInfoPanel;
  shopping_.push_back(tapPanel(errand == Errand::Buy || errand == Errand::Swap ? &Panel::buyButton
                               : errand == Errand::Equip   ? &Panel::equipButton
                                                           : &Panel::upgradeButton));
  shopping_.push_back(close);
  shopping_.push_back(close);
  shopping_.push_back([this, playerObject = engine::Handle<GameObject>(playerObject)] {
    auto* p = playerObject ? playerObject->GetComponent<Kestrow::Shop::Purse>() : nullptr;
    if (p && p->GetMoney() < coinsBeforeShopping_) coinsSpent_ += coinsBeforeShopping_ - p->GetMoney();
    ++purchases_;
    ++shoppedThisVisit_;
    return true;
  });
  return true;
}

bool Autopilot::TapSlotWithPanelsClosed(engine::Handle<CharacterButtonControl> slot, int closesLeft) {
  if (!slot) return false;
  // A panel left open by the errand before may lie over the slot: close it first, one touch at
  // a time, as a finger would (a list and the buying panel over it take two).
  if (closesLeft > 0 && CloseShopPanels()) {
    shopping_.push_front([this, slot, closesLeft] { return TapSlotWithPanelsClosed(slot, closesLeft - 1); });
    return true;
  }
  return TapObject(&slot->gameObject());
}

bool Autopilot::TapRowThroughPages(engine::Handle<CharacterButtonControl> slot, engine::Handle<ShopObject> row) {
  if (!row) return false;
  if (row->gameObject().activeInHierarchy()) return TapObject(&row->gameObject());
  Kestrow::UI::ShopPanel* list = slot ? ListOf(*slot) : nullptr;
  if (!list || !list->gameObject().activeInHierarchy()) return false;
  const int page = list->PageOf(*row);
  if (page < 0 || page == list->currentPage) return false;
  engine::Handle<engine::Button> turn = page > list->currentPage ? list->nextPageButton : list->previousPageButton;
  if (!turn || !TapObject(&turn->gameObject())) return false;
  // One page per touch, as a finger would; the row is looked for again after it.
  shopping_.push_front([this, slot, row] { return TapRowThroughPages(slot, row); });
  return true;
}

bool Autopilot::CloseShopPanels() {
  if (GameObject* o = scene_.FindWithTag("BuyingInfoPanel"))
    if (auto* panel = o->GetComponent<Kestrow::UI::BuyingInfoPanel>(); panel && panel->IsOpen() && panel->quitButton)
      return TapObject(&panel->quitButton->gameObject());
  for (Kestrow::UI::ShopPanel* list : scene_.FindObjectsOfType<Kestrow::UI::ShopPanel>())
    if (list->quitShopButton) return TapObject(&list->quitShopButton->gameObject());
  return false;
}

void Autopilot::RunShoppingStep() {
  std::function<bool()> step = std::move(shopping_.front());
  shopping_.pop_front();
  // The panels need a frame to open after a touch.
  waitFrames_ = 3;
  if (step()) return;
  // Something was not where it should be: give up this errand and look again later.
  shopping_.clear();
  ++shoppedThisVisit_;
}

void Autopilot::TapWorld(Vec2 world) {
  if (engine::Camera* camera = engine::Camera::main(scene_)) Tap(camera->WorldToScreenPoint(world));
}

void Autopilot::Tap(Vec2 screen) {
  planned_.push_back({TouchKind::Down, screen});
  planned_.push_back({TouchKind::Up, screen});
}

}  // namespace kestrow_sim
