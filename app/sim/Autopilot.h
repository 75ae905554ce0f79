#pragma once
// Autopilot: a player that plays the real game through its screen. Before every frame it
// looks at what the game shows and, like a finger, queues touches through the scene's Input:
// in the menu it collects rewards, opens reward boxes, shops and starts the next wave; once,
// after its first battle, it dresses the field in the Dark theme and turns hit flashes off in the
// settings, and once a few waves are behind it, it switches the game to Turkish in the settings
// (so every campaign plays both languages), as a player trying the menus would; in battle it
// raises the game speed and fires each manual ability (through its slot) when it is ready,
// affordable and would hit something, aimed at the thickest crowd in reach.
//
// Shopping follows one fixed rule, as a careful player might: first put an owned character
// that stands nowhere into an empty open slot of its kind (free), else buy the cheapest
// character on sale for an empty open slot, else (every slot full and coins at least four times
// its price) let a pricier newcomer replace the cheaper character of a slot, else make the
// cheapest upgrade of a placed one;
// always as long as a reserve of coins stays in the purse. Each purchase goes through the slot, the shop row
// and the buying panel's buttons, then closes the panels again. Diamonds go first, on the
// cheapest special-stat level of a placed character (through the buying panel's Special stats
// button); tower levels on the tower upgrade card, while the tower's level is below the wave
// number, come after equipping and buying and before upgrades.
//
// A new game's tutorial is followed as a player would: in the first battle it touches the knight
// when the guide holds the game for it (the flame's aiming step ends with any aim), and after
// the first win it touches what the upgrade guide highlights, one after the other.
//
// When the wave-pass offer comes it buys the five-wave pass if it has the diamonds and its last
// three battles were won with the tower above half health (a +25 % enemy power is well inside
// that margin), and closes the offer otherwise.
//
// Everything it decides comes from the scene and the seeded random source's side effects, so a
// seed gives the same campaign every time.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace Kestrow::Ability {
class Ability;
class DelayedClickTargeting;
class LocationTargeting;
class SpawnTargeting;
}  // namespace Kestrow::Ability
namespace Kestrow::Shop {
class ShopObject;
}
namespace Kestrow::Core {
class CharacterButtonControl;
class ShowHideGameobjects;
}  // namespace Kestrow::Core
namespace Kestrow::Guide {
class PlayerGuide;
class UpgradeGuide;
}  // namespace Kestrow::Guide
namespace Kestrow::Stats {
class BaseStats;
}

namespace kestrow_sim {

class Autopilot {
 public:
  // The speed a sensible player plays at: the speed button's top step.
  static constexpr float kPlaySpeed = 3;
  // The wave from which it plays in Turkish.
  static constexpr int kTurkishFromWave = 3;
  // Coins the shopping never spends.
  static constexpr double kReserveCoins = 100;
  // Comfortable wins in a row before the autopilot risks a wave pass.
  static constexpr int kWinsBeforeAPass = 3;

  explicit Autopilot(engine::Scene& scene);

  // Decides and queues this frame's touches. Call it before every Scene::Step.
  void BeforeFrame();
  // Looks at the screen in the next frame, whenever it last looked: every wave then starts the
  // same number of frames after it is asked for, a resumed campaign's first one included.
  void LookNow() { waitFrames_ = 0; }

  // What it has done so far (the simulator's report and tests read these).
  int abilitiesUsed() const { return abilitiesUsed_; }
  int boxesOpened() const { return boxesOpened_; }
  int rewardsCollected() const { return rewardsCollected_; }
  double coinsSpent() const { return coinsSpent_; }
  // A purchase is under way (its panels may be open).
  bool isShopping() const { return !shopping_.empty(); }
  int purchases() const { return purchases_; }
  int passesOffered() const { return passesOffered_; }
  int passesBought() const { return passesBought_; }
  // How the last battle went: a win with the tower above half health extends the streak of
  // comfortable wins, anything else ends it. The streak outlives the autopilot through these.
  void NoteBattle(bool won, double towerHealthFraction);
  int comfortableWins() const { return comfortableWins_; }
  void SetComfortableWins(int wins) { comfortableWins_ = wins; }
  int towerLevelsBought() const { return towerLevelsBought_; }
  // Off: it fires no ability at all (how the first waves are checked to be winnable without).
  void SetAbilitiesAllowed(bool allowed) { abilitiesAllowed_ = allowed; }
  int specialStatLevelsBought() const { return specialStatLevelsBought_; }
  // Enemies that have appeared since the last call.
  int TakeNewEnemyCount();

 private:
  // A finger on the screen, or a key of the keyboard (the language switch has no button yet).
  enum class TouchKind { Down, Up };
  struct PlannedTouch {
    TouchKind kind;
    engine::Vec2 screen;
  };

  void CountNewEnemies();
  void PlanMenu(Kestrow::Core::ShowHideGameobjects& controller);
  void PlanBattle(Kestrow::Core::ShowHideGameobjects& controller);
  // Queues the menu visits when their time has come (see the top of this file).
  void PlanMenuVisits(const Kestrow::Core::ShowHideGameobjects& controller);
  // One tap of a menu visit, if one is under way; false when there is nothing left of it.
  bool ContinueMenuVisit();
  // Picks this menu visit's next purchase by the rule above and plans its touches; false when
  // there is nothing worth buying. Without `withUpgrades` only equipping and buying count.
  bool PlanShopping(bool withUpgrades);
  bool WithinScreen(const Kestrow::Shop::ShopObject& row) const;
  // The shop rows under a slot's list (every ShopObject below its content, in scene order),
  // gathered once per frame: a menu glance asks for them slot after slot.
  const std::vector<Kestrow::Shop::ShopObject*>& RowsOf(const Kestrow::Core::CharacterButtonControl& slot);
  // With every slot full: the rows on sale that may replace the character standing in `slot`.
  void PlanSwap(Kestrow::Core::CharacterButtonControl& slot, const Kestrow::Stats::BaseStats* standing, double coins,
                bool allowed, const std::function<void(Kestrow::Shop::ShopObject*, double, double)>& offer);
  // The cheapest special-stat level a placed character can still buy with the diamonds there
  // are, through its slot, the buying panel and the special-stats panel; false when none.
  bool PlanSpecialStat();
  // A tower level on the upgrade card while the tower's level is below the wave number and the
  // coins cover it above the reserve.
  bool PlanTowerLevel(const Kestrow::Core::ShowHideGameobjects& controller);
  // Taps the slot, first closing any shop panel left open over the screen.
  bool TapSlotWithPanelsClosed(engine::Handle<Kestrow::Core::CharacterButtonControl> slot, int closesLeft = 3);
  // Taps the shop row, first turning the list's pages to the one that shows it.
  bool TapRowThroughPages(engine::Handle<Kestrow::Core::CharacterButtonControl> slot,
                          engine::Handle<Kestrow::Shop::ShopObject> row);
  // Runs the next planned shopping touch; a step that finds nothing to touch ends the errand.
  void RunShoppingStep();
  // Taps the close button of a shop panel left open; false when none is.
  bool CloseShopPanels();
  // The wave-pass offer is on screen: buy the five-wave pass or close it.
  void PlanOffer();
  // A tap on a UI element by path; false when it is not on screen.
  bool TapUi(const std::string& path);
  // A tap on a UI object (or the nearest laid-out rectangle above it); false when it is not
  // on screen or does not take touches now.
  bool TapObject(engine::GameObject* o);
  void TapWorld(engine::Vec2 world);
  void Tap(engine::Vec2 screen);
  // The guides of a new game: the knight step is touched through (then aimed), the upgrade
  // guide's highlights are touched in turn. False when no guide waits for a touch.
  bool FollowPlayerGuide();
  bool PlanGuideErrand();
  void LookUpGuides();  // once: a guide that is gone never comes back
  // The slot whose character's manual ability is worth firing now, with the point to aim at;
  // `aimed` is false for an ability that picks its own points and fires from the slot.
  bool ChooseAbilityUse(Kestrow::Core::CharacterButtonControl*& slot, engine::Vec2& aim, bool& aimed);
  // The point inside the ability's reach that covers the most living enemies, and how many.
  int BestAim(const Kestrow::Ability::DelayedClickTargeting& aiming, engine::Vec2& aim) const;
  // How many living enemies an ability dropping on its own points would reach (0: not worth it).
  int CrowdOverPoints(const Kestrow::Ability::LocationTargeting& points) const;
  // How many living enemies are in sight, when that is a crowd worth a field-wide use (else 0).
  int CrowdInSight() const;
  // Where on the ground a summon placed by touch stands best: on the densest part of the crowd.
  int BestPlace(engine::Vec2& place) const;
  // The feet of the living enemies in sight, inside the aiming zone. Gathered once per frame:
  // nothing moves while the autopilot decides, and every candidate ability looks at them.
  const std::vector<engine::Vec2>& VisibleEnemyFeet() const;

  engine::Scene& scene_;
  std::deque<PlannedTouch> planned_;
  int waitFrames_ = 0;          // frames to let pass before the next decision
  int64_t finger_ = 9000;       // the autopilot's own touch sources
  bool aimPending_ = false;     // a character was touched; the aim follows
  engine::Vec2 pendingAim_;
  // The character touched places its summon by a second touch on the ground (no aiming mode).
  const Kestrow::Ability::SpawnTargeting* pendingPlace_ = nullptr;
  double startPressedAt_ = -1;  // game time of the last press of the start button
  uint64_t lastEnemyOrder_ = 0;
  int newEnemies_ = 0;
  bool menuVisited_ = false;
  bool turkishVisited_ = false;
  std::deque<std::string> menuVisit_;  // the buttons still to tap, in order
  int abilitiesUsed_ = 0, boxesOpened_ = 0, rewardsCollected_ = 0;
  // The touches of the purchase under way, one per decision.
  std::deque<std::function<bool()>> shopping_;
  double coinsBeforeShopping_ = 0;
  double coinsSpent_ = 0;
  int purchases_ = 0;
  int shoppedThisVisit_ = 0;  // purchases since the last battle
  int passesOffered_ = 0, passesBought_ = 0;
  int comfortableWins_ = 0;
  bool offerOnScreen_ = false;  // the wave-pass offer now showing has been decided
  int towerLevelsBought_ = 0;
  int specialStatLevelsBought_ = 0;
  mutable std::vector<engine::Vec2> feet_;  // VisibleEnemyFeet of this frame
  mutable bool feetGathered_ = false;
  // RowsOf of this frame, by list content (a deque: a list handed out stays where it is).
  std::deque<std::pair<const engine::GameObject*, std::vector<Kestrow::Shop::ShopObject*>>> rowsOfFrame_;
  bool abilitiesAllowed_ = true;
  // The guides, found once: a guide that is gone never comes back.
  bool guidesLooked_ = false;
  engine::Handle<Kestrow::Guide::PlayerGuide> playerGuide_;
  engine::Handle<Kestrow::Guide::UpgradeGuide> upgradeGuide_;
  int guideErrands_ = 0;  // a guide that cannot be followed is given up after a few tries
};

}  // namespace kestrow_sim
