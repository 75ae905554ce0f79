#pragma once
// CoinCanvas: the floating "+N" over a dead enemy. It counts its own life in scaled time and
// removes itself once it has been shown for destroyDelay seconds.
//
// Enemies dying close together would put their figures on top of each other ("+138+122"):
// a new popup that would cover one still shown moves up above it, so the figures stack.
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneSystem.h"
#include "engine/ui/Text.h"

namespace Kestrow::Reward {

class CoinCanvas : public engine::Component {
 public:
  engine::Handle<engine::Text> rewardText;
  float destroyDelay = 1.5f;  // seconds
  float riseSpeed = 0;        // world units per second the popup drifts up while shown
  // World units a shown figure covers; another popup's centre inside it counts as covering.
  engine::Vec2 footprint{1.3f, 0.5f};
  float timer = 0;

  static void DeclareFields(engine::Fields<CoinCanvas>& f) {
    f.Add("rewardText", &CoinCanvas::rewardText);
    f.Add("destroyDelay", &CoinCanvas::destroyDelay);
    f.Add("riseSpeed", &CoinCanvas::riseSpeed);
    f.Add("footprint", &CoinCanvas::footprint);
  }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void SetText(const std::string& text) {
    if (rewardText) rewardText->text = text;
  }
  // Moves this popup up until it covers none of the popups shown before it.
  void StackAboveOthers();

 private:
  friend class CoinPopups;
  // Where CoinPopups keeps this popup while it is shown.
  int column_ = 0;
  size_t slot_ = 0;
};

// The popups on screen, so a new one can find those it would cover without a scene search.
// They are kept by column of their x: a popup only ever moves up, and a new one looks at the
// few columns it overlaps, not at every popup of a crowd dying at once.
class CoinPopups : public engine::SceneSystem {
 public:
  using SceneSystem::SceneSystem;
  void Add(CoinCanvas& popup);     // on enable
  void Remove(CoinCanvas& popup);  // on disable, before it can be destroyed
  // Calls f for every shown popup whose x may lie within halfWidth of x (a superset).
  template <typename F>
  void ForEachNear(float x, float halfWidth, F&& f) const {
    for (int column = ColumnOf(x - halfWidth), last = ColumnOf(x + halfWidth); column <= last; ++column)
      if (auto it = columns_.find(column); it != columns_.end())
        for (const CoinCanvas* popup : it->second) f(*popup);
  }
  size_t size() const { return count_; }

 private:
  static constexpr float kColumnWidth = 0.5f;  // world units, under half a figure's width
  static int ColumnOf(float x);
  std::unordered_map<int, std::vector<CoinCanvas*>> columns_;
  size_t count_ = 0;
};

}  // namespace Kestrow::Reward
