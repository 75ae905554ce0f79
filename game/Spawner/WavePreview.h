#pragma once
// WavePreview: what the coming wave will send, read from the spawner template the controller
// would clone for it, never by running it: the enemy kinds in order of first appearance, which
// of them may come as a mini-boss, and whether the wave ends with a boss. Nothing random is
// drawn here (the team order, the mini-boss rolls and the boss pick stay the battle's), so
// looking at the preview changes nothing about the battle that follows.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace Kestrow::Spawner {

class SpawnerData;

struct PreviewKind {
  std::string className;  // CharacterClass name of the enemy template
  std::string sprite;     // its picture
  bool mayBeMiniBoss = false;
};

struct WavePreview {
  int wave = 0;  // 1-based
  std::vector<PreviewKind> kinds;
  bool mayHaveCar = false;  // a group may send a boss car in place of its first enemy
  std::string carSprite;    // its picture, when the car table holds only one
  bool hasBoss = false;
  std::string bossSprite;  // empty when the boss is not known before the battle draws it
  bool passMayBeOffered = false;  // from the wave-pass panel's first wave on
};

// `bosses`: the theme's boss templates (one of them comes; a picture only when there is one).
WavePreview PreviewWave(const SpawnerData& data, int currentSpawnerIndex,
                        const std::vector<engine::Handle<engine::GameObject>>& bosses, int minLevelToPass);

}  // namespace Kestrow::Spawner
