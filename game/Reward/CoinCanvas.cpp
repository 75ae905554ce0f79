#include "game/Reward/CoinCanvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Scene.h"

namespace Kestrow::Reward {

int CoinPopups::ColumnOf(float x) {
  // Beyond any field (or not a number): such popups share the end columns.
  if (!(x > -1e6f)) x = -1e6f;
  if (!(x < 1e6f)) x = 1e6f;
  return int(std::floor(x / kColumnWidth));
}

void CoinPopups::Add(CoinCanvas& popup) {
  popup.column_ = ColumnOf(popup.transform().position().x);
  std::vector<CoinCanvas*>& column = columns_[popup.column_];
  popup.slot_ = column.size();
  column.push_back(&popup);
  ++count_;
}

void CoinPopups::Remove(CoinCanvas& popup) {
  auto it = columns_.find(popup.column_);
  if (it == columns_.end() || popup.slot_ >= it->second.size() || it->second[popup.slot_] != &popup) return;
  std::vector<CoinCanvas*>& column = it->second;
  column[popup.slot_] = column.back();
  column[popup.slot_]->slot_ = popup.slot_;
  column.pop_back();
  --count_;
}

void CoinCanvas::OnEnable() { scene().System<CoinPopups>().Add(*this); }

void CoinCanvas::OnDisable() {
  if (auto* popups = scene().FindSystem<CoinPopups>()) popups->Remove(*this);
}

void CoinCanvas::Update() {
  float dt = time().deltaTime;
  timer += dt;
  if (riseSpeed != 0) transform().Translate({0, riseSpeed * dt});
  if (timer > destroyDelay && !gameObject().destroyPending()) scene().Destroy(gameObject());
}

void CoinCanvas::StackAboveOthers() {
  const CoinPopups& shown = scene().System<CoinPopups>();
  engine::Vec2 at = transform().position();
  // The popup only ever moves up, so only those in its column that reach above its feet can
  // be in its way. Cleared from the lowest up, each is cleared once: a popup that is cleared
  // lies below every later place, which lands this one on the lowest free place at or above
  // where it started. A crowd dying at once shows hundreds of popups, and a repeated pass
  // over all of them for every new one took most of the frame.
  static std::vector<float> inColumn;  // frame thread only; kept to allocate nothing
  inColumn.clear();
  shown.ForEachNear(at.x, footprint.x, [&](const CoinCanvas& other) {
    if (&other == this) return;
    engine::Vec2 there = other.transform().position();
    if (std::fabs(there.x - at.x) < footprint.x && there.y > at.y - footprint.y) inColumn.push_back(there.y);
  });
  std::sort(inColumn.begin(), inColumn.end());
  for (float y : inColumn)
    if (std::fabs(y - at.y) < footprint.y) at.y = y + footprint.y;
  transform().SetPosition(at);
}

}  // namespace Kestrow::Reward
