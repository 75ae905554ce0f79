#pragma once
// Campaign: the real game on the authored content, headless, played wave after wave by the
// Autopilot. It owns the content, the scene and the clock; a wave is played from the menu
// through the battle back to a settled menu, and what happened is returned as a WaveRecord.
// The game saves through its own save system; Reload stands for closing the app and
// starting it again on the same data folder.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/sim/WaveRecord.h"

namespace engine {
class AssetDatabase;
class Scene;
}  // namespace engine

namespace kestrow_sim {

class Autopilot;

class Campaign {
 public:
  static constexpr float kFrameSeconds = 1.0f / 60.0f;  // real seconds per frame

  // Binds saves and settings to `dataFolder`; nothing is loaded yet.
  Campaign(std::filesystem::path assets, std::filesystem::path dataFolder);
  ~Campaign();

  // Loads the content and the main scene (restoring whatever save the data folder holds) and
  // lets the menu settle. False with `error` set when the content does not load.
  bool Start(std::string& error);
  // Closes the game and starts it again on the same data folder.
  bool Reload(std::string& error);

  // Plays the wave the game offers next, until the menu is back and settled. False (with
  // `error`) when the game got stuck: no battle started, or a battle never ended.
  bool PlayWave(WaveRecord& record, std::string& error);
  // Saves the game the way its save button does. False when nothing could be written.
  bool Save();

  // The autopilot's streak of battles won with the tower above half health; kept across
  // Reload, and by the simulator across --resume.
  int comfortableWins() const;
  void SetComfortableWins(int wins);
  // Lets the autopilot fire abilities (the default) or not; kept across Reload.
  void SetAbilitiesAllowed(bool allowed);
  // Names of the wave givers (one-off coin payments, once per session of the game) that have not
  // paid yet, sorted.
  std::vector<std::string> WaitingGivers() const;
  // Takes the named givers away unpaid. A resumed campaign goes on with the session it was
  // stopped in, which had already paid them; a fresh start of the game would pay them again.
  void RemoveGivers(const std::vector<std::string>& names);

  // What the player has now.
  int NextWave() const;
  size_t ObjectCount() const;
  engine::Scene& scene() { return *scene_; }
  const Autopilot& pilot() const { return *pilot_; }

  // Paces the simulation: 0 runs as fast as it goes; N keeps game time at N x real time.
  void SetSpeed(double timesRealTime) { speed_ = timesRealTime; }

 private:
  void Step();
  // Steps until `done` holds or `gameSeconds` of game time have passed; false on timeout.
  template <typename Done>
  bool StepUntil(Done done, double gameSeconds);

  std::filesystem::path assets_;
  std::filesystem::path dataFolder_;
  std::unique_ptr<engine::AssetDatabase> db_;
  std::unique_ptr<engine::Scene> scene_;
  std::unique_ptr<Autopilot> pilot_;
  double spentAtLastRecord_ = 0;  // the pilot's coins spent when the last wave was recorded
  double speed_ = 0;
  bool abilitiesAllowed_ = true;
};

}  // namespace kestrow_sim
