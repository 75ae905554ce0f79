#pragma once
// Autopilot: a player that plays the real game through its screen. Before every frame it
// looks at what the game shows and, like a finger, queues touches through the scene's Input:
// in the menu it collects rewards, opens reward boxes and starts the next wave; once, after its
// first battle, it dresses the field in the Dark theme and turns hit flashes off in the settings,
// and once a few waves are behind it, it switches the game to Turkish in the settings (so every
// campaign plays both languages), as a player trying the menus would; in battle it
// raises the game speed and fires each manual ability when it is ready, affordable and would
// hit something, aimed at the thickest crowd in reach.
//
// Everything it decides comes from the scene and the seeded random source's side effects, so a
// seed gives the same campaign every time.
#include <cstdint>
#include <deque>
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
class ShowHideGameobjects;
}

namespace kestrow_sim {

class Autopilot {
 public:
  // The speed a sensible player plays at: the speed button's top step.
  static constexpr float kPlaySpeed = 3;
  // The wave from which it plays in Turkish.
  static constexpr int kTurkishFromWave = 3;

  explicit Autopilot(engine::Scene& scene);

  // Decides and queues this frame's touches. Call it before every Scene::Step.
  void BeforeFrame();

  // What it has done so far (the simulator's report and tests read these).
  int abilitiesUsed() const { return abilitiesUsed_; }
  int boxesOpened() const { return boxesOpened_; }
  int rewardsCollected() const { return rewardsCollected_; }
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
  // A tap on a UI element by path; false when it is not on screen.
  bool TapUi(const std::string& path);
  void TapWorld(engine::Vec2 world);
  void Tap(engine::Vec2 screen);
  // The starter (or any placed character) whose manual ability is worth firing now, with the
  // point to aim at.
  bool ChooseAbilityUse(engine::GameObject*& user, engine::Vec2& aim);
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
  bool menuVisited_ = false;
  bool turkishVisited_ = false;
  std::deque<std::string> menuVisit_;  // the buttons still to tap, in order
  int abilitiesUsed_ = 0, boxesOpened_ = 0, rewardsCollected_ = 0;
};

}  // namespace kestrow_sim
