#pragma once
// Experience: the player's experience points, kept in the save file. Nothing in a battle pays
// experience yet; holding E adds 1000 points per second of game time, for trying it out.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "game/Saving/IJsonSaveable.h"
#include "game/Saving/ISaveable.h"

namespace Kestrow::Stats {

class Experience : public engine::Component, public Saving::IJsonSaveable, public Saving::ISaveable {
 public:
  float experiencePoints = 0;
  engine::Event onExperienceGained;

  static void DeclareFields(engine::Fields<Experience>& f) {
    f.Add("experiencePoints", &Experience::experiencePoints);
  }

  void Update() override;

  void GainExperience(float experience);
  float GetPoints() const { return experiencePoints; }

  // The bare number.
  engine::Json CaptureAsJToken() override;
  // Only a finite number is taken; anything else keeps the points, with a console line.
  void RestoreFromJToken(const engine::Json& state) override;
  // The binary save holds the same value and takes it back with the same check.
  engine::Json CaptureState() override { return CaptureAsJToken(); }
  void RestoreState(const engine::Json& state) override { RestoreFromJToken(state); }
};

}  // namespace Kestrow::Stats
