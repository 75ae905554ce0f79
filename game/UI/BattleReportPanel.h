#pragma once
// BattleReportPanel: the report on the victory and defeat panels. It sits on the panel's
// template, which the game controller clones when a battle ends; it reads the controller's
// BattleStatistics and the current language, fills the panel's texts and the top five damage
// rows (picture, name, bar, figure), and refreshes them while income still arrives (the wave's
// diamonds, givers). The panel goes away on a touch on it (its frame is the close button; the
// start button beside it stays free), once the next battle starts, or when its lifetime is over.
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Kestrow::Stats {
class BattleStatistics;
}

namespace Kestrow::UI {

class BattleReportPanel : public engine::Component {
 public:
  static constexpr size_t kDamageRows = 5;

  // ---- authored ----
  engine::Handle<engine::Text> title;
  engine::Handle<engine::Text> wave;
  engine::Handle<engine::Text> timeLabel, timeValue;
  engine::Handle<engine::Text> enemiesLabel, enemiesValue;
  engine::Handle<engine::Text> coinsLabel, coinsValue, coinSources;
  engine::Handle<engine::Text> diamondsLabel, diamondsValue, diamondSources;
  engine::Handle<engine::Text> damageTitle;
  engine::Handle<engine::Text> noDamage;
  // Each row holds the children "Icon" (Image), "Name" (Text), "Bar" (Slider), "Value" (Text).
  std::vector<engine::Handle<engine::GameObject>> damageRows;
  engine::Handle<engine::Button> closeButton;

  static void DeclareFields(engine::Fields<BattleReportPanel>& f);

  void Start() override;
  void Update() override;

  // Fills every text from the statistics now.
  void Refresh();
  void Close();

 private:
  engine::Handle<Stats::BattleStatistics> statistics_;
  uint64_t shownVersion_ = UINT64_MAX;
  bool subscribed_ = false;
};

}  // namespace Kestrow::UI
