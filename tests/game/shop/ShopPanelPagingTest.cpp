// The shop list pages its rows: cheapest first whatever order the content lists them in, one
// page showing at a time, the page buttons only where there is a page to turn to.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Stats/CharacterShopStat.h"
#include "game/shop/ShopWorld.h"

namespace {

using shop_test::ShopWorld;

struct Paged : ShopWorld {
  engine::Button& previous = PageButton("Previous Page");
  engine::Button& next = PageButton("Next Page");
  engine::Text& pageText = scene.CreateObject("Page Text", &listObject).AddComponent<engine::Text>();

  Paged() {
    list.previousPageButton = &previous;
    list.nextPageButton = &next;
    list.pageText = &pageText;
    list.rowsPerPage = 1;
    list.rowStep = 248;
    for (auto* row : {&flameRow, &windRow}) row->gameObject().AddComponent<engine::RectTransform>();
    // The content lists the dearer row first.
    flameRow.shopStat->price = 900;
    windRow.shopStat->price = 300;
  }
  engine::Button& PageButton(const char* name) {
    return scene.CreateObject(name, &listObject).AddComponent<engine::Button>();
  }
  void Open() {
    ent0.UseButton();
    Step();
  }
};

TEST(ShopPanelPaging, CheapestFirstOnePageAtATimeAndTheButtonsOnlyWhereTheyLead) {
  Paged w;
  w.Open();
  ASSERT_EQ(w.list.PageCount(), 2);
  EXPECT_EQ(w.list.PageOf(w.windRow), 0) << "the cheaper row comes first";
  EXPECT_EQ(w.list.PageOf(w.flameRow), 1);
  EXPECT_TRUE(w.windRow.gameObject().activeSelf());
  EXPECT_FALSE(w.flameRow.gameObject().activeSelf());
  EXPECT_FALSE(w.previous.gameObject().activeSelf()) << "nothing before the first page";
  EXPECT_TRUE(w.next.gameObject().activeSelf());
  EXPECT_EQ(w.pageText.text, "1 / 2");

  w.next.Click();
  EXPECT_EQ(w.list.currentPage, 1);
  EXPECT_TRUE(w.flameRow.gameObject().activeSelf());
  EXPECT_FALSE(w.windRow.gameObject().activeSelf());
  EXPECT_TRUE(w.previous.gameObject().activeSelf());
  EXPECT_FALSE(w.next.gameObject().activeSelf()) << "nothing after the last page";
  EXPECT_EQ(w.pageText.text, "2 / 2");
  // Each card stands in its place on its page.
  EXPECT_FLOAT_EQ(w.flameRow.gameObject().GetComponent<engine::RectTransform>()->anchoredPosition.x, 0);

  // Asking past either end stays on the pages there are.
  for (int asked : {7, -3}) {
    w.list.ShowPage(asked);
    EXPECT_EQ(w.list.currentPage, asked > 0 ? 1 : 0) << asked;
  }

  // A list that fits one page shows every row and no page controls.
  w.list.rowsPerPage = 5;
  w.list.ShowPage(0);
  EXPECT_EQ(w.list.PageCount(), 1);
  EXPECT_TRUE(w.windRow.gameObject().activeSelf() && w.flameRow.gameObject().activeSelf());
  EXPECT_FLOAT_EQ(w.flameRow.gameObject().GetComponent<engine::RectTransform>()->anchoredPosition.x, 248);
  EXPECT_FALSE(w.previous.gameObject().activeSelf() || w.next.gameObject().activeSelf() ||
               w.pageText.gameObject().activeSelf());
}

}  // namespace
