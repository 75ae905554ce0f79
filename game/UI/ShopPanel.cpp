/*
 * Lays out the shop rows in pages and keeps track of the slot a character is meant for. Rows
 * collects and sorts the cards afresh on each call, and both ShowPage and PageOf work from that
 * order, so a row's page number agrees with where it is shown. ShowPage is the single place that
 * positions cards, switches them on or off and updates the page controls. The target slot is
 * separate state, touched by ButtonToAddCharacter and QuitShopPanel.
 */
#include "game/UI/ShopPanel.h"

#include <algorithm>
#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/Core/CharacterButtonControl.h"
#include "game/Shop/ShopObject.h"
#include "game/Sound/AudioManager.h"
#include "game/Stats/CharacterShopStat.h"

namespace Kestrow::UI {

using Core::CharacterButtonControl;

void ShopPanel::DeclareFields(engine::Fields<ShopPanel>& f) {
  f.Add("quitShopButton", &ShopPanel::quitShopButton);
  f.Add("content", &ShopPanel::content);
  f.Add("previousPageButton", &ShopPanel::previousPageButton);
  f.Add("nextPageButton", &ShopPanel::nextPageButton);
  f.Add("pageText", &ShopPanel::pageText);
  f.Add("rowsPerPage", &ShopPanel::rowsPerPage);
  f.Add("rowStep", &ShopPanel::rowStep);
}

void ShopPanel::Awake() {
  if (auto* audio = scene().FindObjectOfType<Sound::AudioManager>(true)) quitSound = audio->negativeSound;
}

void ShopPanel::Start() {
  if (quitShopButton) quitShopButton->onClick.Subscribe(*this, [this] { QuitShopPanel(); });
  // The lambda reads currentPage at the time of the click, and ShowPage clamps a result that falls
  // outside the pages.
  if (previousPageButton) previousPageButton->onClick.Subscribe(*this, [this] { ShowPage(currentPage - 1); });
  if (nextPageButton) nextPageButton->onClick.Subscribe(*this, [this] { ShowPage(currentPage + 1); });
  ShowPage(currentPage);
}

std::vector<Shop::ShopObject*> ShopPanel::Rows() const {
  std::vector<Shop::ShopObject*> rows;
  if (!content) return rows;
  for (engine::GameObject* child : content->transform().children())
    if (auto* row = child->GetComponent<Shop::ShopObject>()) rows.push_back(row);
  // Coins before diamonds, then by price; equal prices keep the content's order.
  auto key = [](const Shop::ShopObject* row) {
    const Stats::CharacterShopStat* entry = row->shopStat;
    // Pairs compare the price type first, so price decides only within one type. A row without a
    // shopStat sorts as type 0 at price 0.
    return entry ? std::pair{int(entry->priceType), double(entry->price)} : std::pair{0, 0.0};
  };
  std::stable_sort(rows.begin(), rows.end(), [&key](auto* a, auto* b) { return key(a) < key(b); });
  return rows;
}

int ShopPanel::PageCount() const {
  const int perPage = std::max(1, rowsPerPage);
  // Rounds up: 11 rows at 5 per page give (11 + 4) / 5 = 3. An empty list gives 4 / 5 = 0, which
  // is raised to 1.
  return std::max(1, (int(Rows().size()) + perPage - 1) / perPage);
}

int ShopPanel::PageOf(const Shop::ShopObject& row) const {
  const std::vector<Shop::ShopObject*> rows = Rows();
  auto at = std::find(rows.begin(), rows.end(), &row);
  // Pages count from 0: the row at position 7 with 5 per page is on page 7 / 5 = 1.
  return at == rows.end() ? -1 : int(at - rows.begin()) / std::max(1, rowsPerPage);
}

void ShopPanel::ShowPage(int page) {
  const int perPage = std::max(1, rowsPerPage);
  const std::vector<Shop::ShopObject*> rows = Rows();
  const int pages = std::max(1, (int(rows.size()) + perPage - 1) / perPage);
  // pages is at least 1, so the upper bound is never below the lower one, which std::clamp
  // requires.
  currentPage = std::clamp(page, 0, pages - 1);
  for (size_t i = 0; i < rows.size(); ++i) {
    engine::GameObject& card = rows[i]->gameObject();
    // The remainder is the column within the page: position 7 with 5 per page and a step of 248
    // lands at 2 * 248 = 496. Cards of hidden pages are placed too.
    if (auto* rect = card.GetComponent<engine::RectTransform>()) rect->anchoredPosition.x = float(i % perPage) * rowStep;
    card.SetActive(int(i) / perPage == currentPage);
  }
  if (previousPageButton) previousPageButton->gameObject().SetActive(currentPage > 0);
  if (nextPageButton) nextPageButton->gameObject().SetActive(currentPage < pages - 1);
  if (pageText) {
    pageText->gameObject().SetActive(pages > 1);
    pageText->text = std::to_string(currentPage + 1) + " / " + std::to_string(pages);
  }
}

void ShopPanel::ButtonToAddCharacter(CharacterButtonControl& newButtonToAddCharacter) {
  // The old target is reset before the new one is tinted, so picking the same slot again still
  // leaves it blue.
  if (CharacterButtonControl* previous = buttonToAddCharacter.get()) MakeButtonDefault(*previous);
  buttonToAddCharacter = newButtonToAddCharacter;
  newButtonToAddCharacter.SetImageColor({0, 0, 1, CharacterButtonControl::kDefaultAlpha});
}

CharacterButtonControl* ShopPanel::GetButtonToAddCharacter() const { return buttonToAddCharacter.get(); }

void ShopPanel::QuitShopPanel() {
  if (quitSound) quitSound->Play();
  // Only the colour is reset. The handle is not cleared, so GetButtonToAddCharacter can still
  // return this slot after the shop is closed.
  if (CharacterButtonControl* target = buttonToAddCharacter.get()) MakeButtonDefault(*target);
  gameObject().SetActive(false);
}

void ShopPanel::MakeButtonDefault(CharacterButtonControl& button) {
  button.SetImageColor({1, 1, 1, CharacterButtonControl::kDefaultAlpha});
}

}  // namespace Kestrow::UI
