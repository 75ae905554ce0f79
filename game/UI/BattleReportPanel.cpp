/*
 * Copies the battle statistics into the panel's widgets and keeps them current by version number.
 * Start finds the statistics on the controller object, ties Close to the next wave and to the
 * close button, and fills the panel once. From then on Update calls Refresh only when the version
 * differs from the one last shown. Refresh takes its words from MakeBattleReportText and fills the
 * damage rows itself. Without statistics the panel shows an empty report.
 */
#include "game/UI/BattleReportPanel.h"

#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/Core/LanguageSettings.h"
#include "game/Core/ShowHideGameobjects.h"
#include "game/Stats/BattleStatistics.h"
#include "game/UI/BattleReportText.h"
#include "game/Utils/NumberFormat.h"

namespace Kestrow::UI {

void BattleReportPanel::DeclareFields(engine::Fields<BattleReportPanel>& f) {
  f.Add("title", &BattleReportPanel::title);
  f.Add("wave", &BattleReportPanel::wave);
  f.Add("timeLabel", &BattleReportPanel::timeLabel);
  f.Add("timeValue", &BattleReportPanel::timeValue);
  f.Add("enemiesLabel", &BattleReportPanel::enemiesLabel);
  f.Add("enemiesValue", &BattleReportPanel::enemiesValue);
  f.Add("coinsLabel", &BattleReportPanel::coinsLabel);
  f.Add("coinsValue", &BattleReportPanel::coinsValue);
  f.Add("coinSources", &BattleReportPanel::coinSources);
  f.Add("diamondsLabel", &BattleReportPanel::diamondsLabel);
  f.Add("diamondsValue", &BattleReportPanel::diamondsValue);
  f.Add("diamondSources", &BattleReportPanel::diamondSources);
  f.Add("damageTitle", &BattleReportPanel::damageTitle);
  f.Add("noDamage", &BattleReportPanel::noDamage);
  f.Add("damageRows", &BattleReportPanel::damageRows);
  f.Add("closeButton", &BattleReportPanel::closeButton);
}

namespace {

// An unset widget is skipped, and equal text is not assigned again, so a refresh touches only what
// changed.
void Put(const engine::Handle<engine::Text>& text, const std::string& value) {
  if (text && text->text != value) text->text = value;
}

Languages CurrentLanguage(engine::GameObject* controller) {
  auto* settings = controller ? controller->GetComponent<Core::LanguageSettings>() : nullptr;
  return settings ? settings->language : Languages::English;
}

// Null when the row has no child of that name or the child lacks the component; callers then skip
// that part of the row.
template <class T>
T* Child(engine::GameObject& row, const char* name) {
  engine::Transform* t = row.transform().Find(name);
  return t ? t->gameObject().GetComponent<T>() : nullptr;
}

}  // namespace

void BattleReportPanel::Start() {
  engine::GameObject* controller = scene().FindWithTag("GameController");
  if (controller) statistics_ = controller->GetComponent<Stats::BattleStatistics>();
  if (!subscribed_ && controller)
    if (auto* game = controller->GetComponent<Core::ShowHideGameobjects>()) {
      // The report belongs to the battle that just ended: the next one takes it away.
      game->waweStarted.Subscribe(*this, [this] { Close(); });
      subscribed_ = true;
    }
  if (closeButton) closeButton->onClick.Subscribe(*this, [this] { Close(); });
  Refresh();
}

void BattleReportPanel::Close() {
  // The close button and the start of a wave can both lead here, so a second call before the
  // object is gone does nothing.
  if (!gameObject().destroyPending()) scene().Destroy(gameObject());
}

void BattleReportPanel::Update() {
  if (statistics_ && statistics_->version() != shownVersion_) Refresh();
}

void BattleReportPanel::Refresh() {
  // Stands in when there are no statistics. It is a named local because `report` may refer to it
  // until the end of the method.
  Stats::BattleReport empty;
  const Stats::BattleReport& report = statistics_ ? statistics_->report() : empty;
  // Marks this version as shown; without it Update would refresh on every frame.
  if (statistics_) shownVersion_ = statistics_->version();
  BattleReportText t = MakeBattleReportText(report, CurrentLanguage(scene().FindWithTag("GameController")));
  Put(title, t.title);
  Put(wave, t.wave);
  Put(timeLabel, t.timeLabel);
  Put(timeValue, t.time);
  Put(enemiesLabel, t.enemiesLabel);
  Put(enemiesValue, t.enemies);
  Put(coinsLabel, t.coinsLabel);
  Put(coinsValue, t.coins);
  Put(coinSources, t.coinSources);
  Put(diamondsLabel, t.diamondsLabel);
  Put(diamondsValue, t.diamonds);
  Put(diamondSources, t.diamondSources);
  Put(damageTitle, t.damageTitle);

  std::vector<Stats::DamageLine> top = report.TopDealers(kDamageRows);
  Languages language = CurrentLanguage(scene().FindWithTag("GameController"));
  // Takes the first line as the largest, so the bars rely on TopDealers putting the highest damage
  // first.
  double best = top.empty() ? 0 : top.front().damage;
  // Walks the authored rows, not the dealers: with five rows and three dealers, the last two rows
  // are switched off. A row switched off earlier comes back once a dealer fills it.
  for (size_t i = 0; i < damageRows.size(); ++i) {
    engine::GameObject* row = damageRows[i].get();
    if (!row) continue;
    bool shown = i < top.size();
    row->SetActive(shown);
    if (!shown) continue;
    const Stats::DamageLine& line = top[i];
    if (auto* icon = Child<engine::Image>(*row, "Icon")) icon->sprite = line.sprite;
    if (auto* name = Child<engine::Text>(*row, "Name")) name->text = CharacterDisplayName(line.className, language);
    if (auto* value = Child<engine::Text>(*row, "Value"))
      value->text = Utils::GetValueBasedOnUnit(line.damage) + Utils::MakeUnitTransformation(line.damage);
    if (auto* bar = Child<engine::Slider>(*row, "Bar")) {
      bar->SetMaxValue(1);
      // A share of the best dealer, hence the maximum of 1: with a best of 400, a line of 100
      // fills 0.25. The test avoids dividing by zero.
      bar->SetValue(best > 0 ? float(line.damage / best) : 0);
    }
  }
  if (noDamage) {
    Put(noDamage, t.noDamage);
    noDamage->gameObject().SetActive(top.empty());
  }
}

}  // namespace Kestrow::UI
