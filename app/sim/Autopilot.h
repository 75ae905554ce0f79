#pragma once
// Autopilot: a player that plays the real game through its screen. Before every frame it
// looks at what the game shows and, like a finger, queues touches through the scene's Input:
// in the menu it collects rewards, opens reward boxes, shops, switches the game to Turkish once a
// few waves are behind it (so every campaign plays both languages) and starts the next wave; in
// battle it raises the game speed and fires each manual ability (through its slot) when it is
// ready, affordable and would hit something, aimed at the thickest crowd in reach.
//
// Shopping follows one fixed rule, as a careful player might: first put an owned character
// that stands nowhere into an empty open slot of its kind (free), else buy the cheapest
// character on sale for an empty open slot, else make the cheapest upgrade of a placed one;
// always as long as a reserve of coins stays in the purse. Each purchase goes through the slot, the shop row
// and the buying panel's buttons, then closes the panels again. Diamonds go first, on the
// cheapest special-stat level of a placed character (through the buying panel's Special stats
// button); tower levels on the tower upgrade card, while the tower's level is below the wave
// number, come after equipping and buying and before upgrades.
//
// Everything it decides comes from the scene and the seeded random source's side effects, so a
// seed gives the same campaign every time.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace Kestrow::Ability {
class Ability;
class DelayedClickTargeting;
}  // namespace Kestrow::Ability
namespace Kestrow::Core {
class CharacterButtonControl;
class ShowHideGameobjects;
}  // namespace Kestrow::Core

namespace kestrow_sim {

class Autopilot {
 public:
  // The speed a sensible player plays at: the speed button's top step.
  static constexpr float kPlaySpeed = 3;
  // The wave from which it plays in Turkish.
  static constexpr int kTurkishFromWave = 3;
  // Coins the shopping never spends.
  static constexpr double kReserveCoins = 100;

  explicit Autopilot(engine::Scene& scene);

  // Decides and queues this frame's touches. Call it before every Scene::Step.
  void BeforeFrame();

  // What it has done so far (the simulator's report and tests read these).
  int abilitiesUsed() const { return abilitiesUsed_; }
  int boxesOpened() const { return boxesOpened_; }
  int rewardsCollected() const { return rewardsCollected_; }
  double coinsSpent() const { return coinsSpent_; }
  // A purchase is under way (its panels may be open).
  bool isShopping() const { return !shopping_.empty(); }
  int purchases() const { return purchases_; }
  int towerLevelsBought() const { return towerLevelsBought_; }
  int specialStatLevelsBought() const { return specialStatLevelsBought_; }
  // Enemies that have appeared since the last call.
  int TakeNewEnemyCount();

 private:
  // A finger on the screen, or a key of the keyboard (the language switch has no button yet).
  enum class TouchKind { Down, Up, KeyDown, KeyUp };
  struct PlannedTouch {
    TouchKind kind;
    engine::Vec2 screen;
  };

  void CountNewEnemies();
  void PlanMenu(Kestrow::Core::ShowHideGameobjects& controller);
  void PlanBattle(Kestrow::Core::ShowHideGameobjects& controller);
  // Presses L once when the game is still in English from wave kTurkishFromWave on.
  bool SwitchToTurkish(const Kestrow::Core::ShowHideGameobjects& controller);
  // Picks this menu visit's next purchase by the rule above and plans its touches; false when
  // there is nothing worth buying. Without `withUpgrades` only equipping and buying count.
  bool PlanShopping(bool withUpgrades);
  // The cheapest special-stat level a placed character can still buy with the diamonds there
  // are, through its slot, the buying panel and the special-stats panel; false when none.
  bool PlanSpecialStat();
  // A tower level on the upgrade card while the tower's level is below the wave number and the
  // coins cover it above the reserve.
  bool PlanTowerLevel(const Kestrow::Core::ShowHideGameobjects& controller);
  // Runs the next planned shopping touch; a step that finds nothing to touch ends the errand.
  void RunShoppingStep();
  // Taps the close button of a shop panel left open; false when none is.
  bool CloseShopPanels();
  // A tap on a UI element by path; false when it is not on screen.
  bool TapUi(const std::string& path);
  // A tap on a UI object (or the nearest laid-out rectangle above it); false when it is not
  // on screen or does not take touches now.
  bool TapObject(engine::GameObject* o);
  void TapWorld(engine::Vec2 world);
  void Tap(engine::Vec2 screen);
  // The slot whose character's manual ability is worth firing now, with the point to aim at.
  bool ChooseAbilityUse(Kestrow::Core::CharacterButtonControl*& slot, engine::Vec2& aim);
  // The point inside the ability's reach that covers the most living enemies, and how many.
  int BestAim(const Kestrow::Ability::DelayedClickTargeting& aiming, engine::Vec2& aim) const;

  engine::Scene& scene_;
  std::deque<PlannedTouch> planned_;
  int waitFrames_ = 0;          // frames to let pass before the next decision
  int64_t finger_ = 9000;       // the autopilot's own touch sources
  bool aimPending_ = false;     // a character was touched; the aim follows
  engine::Vec2 pendingAim_;
  double startPressedAt_ = -1;  // game time of the last press of the start button
  uint64_t lastEnemyOrder_ = 0;
  int newEnemies_ = 0;
  int abilitiesUsed_ = 0, boxesOpened_ = 0, rewardsCollected_ = 0;
  // The touches of the purchase under way, one per decision.
  std::deque<std::function<bool()>> shopping_;
  double coinsBeforeShopping_ = 0;
  double coinsSpent_ = 0;
  int purchases_ = 0;
  int shoppedThisVisit_ = 0;  // purchases since the last battle
  int towerLevelsBought_ = 0;
  int specialStatLevelsBought_ = 0;
};

}  // namespace kestrow_sim
