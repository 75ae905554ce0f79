#pragma once
// CloudControl: two cloud layers drifting left across the sky, each put back at the start when it
// has left the screen, so the sky never empties. The clouds' look follows the theme: every theme
// change swaps each layer's cloud for the theme's template.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace Kestrow::Theme {

class ThemeSettings;

class CloudControl : public engine::Component {
 public:
  // ---- authored ----
  engine::Handle<engine::GameObject> cloud1;  // the two moving holders
  engine::Handle<engine::GameObject> cloud2;
  float cloudSpeed = 0.4f;                    // world units per second (scaled)
  engine::Handle<engine::GameObject> snowCloud;   // templates; Forest uses the snow clouds too
  engine::Handle<engine::GameObject> darkCloud;
  engine::Handle<engine::GameObject> sugarCloud;
  engine::Vec2 startingPoint;  // where a holder comes back, world
  float targetPointX = 0;      // a holder left of this comes back

  static void DeclareFields(engine::Fields<CloudControl>& f);

  void Start() override;
  void Update() override;

  // The active theme's cloud in each holder instead of whatever it held.
  void ChangeCloud();

 private:
  void Move(engine::GameObject* holder, float distance);
  void Refill(engine::GameObject* holder, const engine::GameObject& cloud);

  engine::Handle<ThemeSettings> themeSettings_;
};

}  // namespace Kestrow::Theme
