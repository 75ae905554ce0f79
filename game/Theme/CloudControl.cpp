/*
 * Drifts two cloud holders to the left and swaps the cloud they carry when the theme changes.
 * Update moves only the holders; the visible cloud is a child that rides along, so a swap does not
 * disturb the drift. Start fills the holders once and then leaves further swaps to the
 * themeChanged event.
 */
#include "game/Theme/CloudControl.h"

#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/Theme/ThemeSettings.h"

namespace Kestrow::Theme {

using engine::GameObject;

void CloudControl::DeclareFields(engine::Fields<CloudControl>& f) {
  f.Add("cloud1", &CloudControl::cloud1);
  f.Add("cloud2", &CloudControl::cloud2);
  f.Add("cloudSpeed", &CloudControl::cloudSpeed);
  f.Add("snowCloud", &CloudControl::snowCloud);
  f.Add("darkCloud", &CloudControl::darkCloud);
  f.Add("sugarCloud", &CloudControl::sugarCloud);
  f.Add("startingPoint", &CloudControl::startingPoint);
  f.Add("targetPointX", &CloudControl::targetPointX);
}

void CloudControl::Start() {
  themeSettings_ = scene().FindObjectOfType<ThemeSettings>(true);
  // Called directly so that the holders have a cloud before any theme change is announced, and
  // also when no ThemeSettings was found.
  ChangeCloud();
  if (themeSettings_) themeSettings_->themeChanged.Subscribe(*this, [this] { ChangeCloud(); });
}

void CloudControl::Update() {
  const float distance = time().deltaTime * cloudSpeed;
  Move(cloud1.get(), distance);
  Move(cloud2.get(), distance);
}

void CloudControl::Move(GameObject* holder, float distance) {
  if (!holder) return;
  engine::Transform& t = holder->transform();
  t.SetPosition(t.position() - engine::Vec2{distance, 0});
  // The jump sets both coordinates and drops any overshoot past targetPointX.
  if (t.position().x < targetPointX) t.SetPosition(startingPoint);
}

void CloudControl::ChangeCloud() {
  const ThemeType theme = themeSettings_ ? themeSettings_->GetActiveTheme() : ThemeType::Forest;
  // Any theme other than Dark and Sugar gets the snow cloud, including the Forest fallback used
  // without settings.
  GameObject* cloud = theme == ThemeType::Dark ? darkCloud.get() : theme == ThemeType::Sugar ? sugarCloud.get() : snowCloud.get();
  // With no cloud set for the theme, the holders keep the one they have.
  if (!cloud) return;
  Refill(cloud1.get(), *cloud);
  Refill(cloud2.get(), *cloud);
}

void CloudControl::Refill(GameObject* holder, const GameObject& cloud) {
  if (!holder) return;
  // Destruction waits for the frame end: a child already on its way out is not destroyed twice,
  // so two changes in one frame still leave one cloud.
  std::vector<GameObject*> children = holder->transform().children();
  for (GameObject* child : children)
    if (!child->destroyPending()) scene().Destroy(*child);
  GameObject& clone = scene().Instantiate(cloud, holder);
  // Puts the clone exactly on its holder, whatever offset the source object had.
  clone.transform().SetLocalPosition({0, 0});
}

}  // namespace Kestrow::Theme
