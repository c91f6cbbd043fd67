// The rules popup over its real model and presenter with a fake view: the collection gives
// five pages and the tournament four (terms 1, 3, 4, 5), an unknown type none; the dots, the
// first page and the arrows once the pages are in; stepping stops at both ends; closing and
// reopening never piles pages up.

#include <gtest/gtest.h>

#include "engine/frame_loop.h"
#include "table/rules/rules_presenter.h"

namespace game {
namespace {

struct FakeRulesView final : views::IRulesPopupView {
  void SetDelegate(views::IRulesPopupDelegate* d) override { delegate = d; }
  void AddPage(const views::RulePageData& page) override { pages.push_back(page.title); }
  void ClearPages() override { pages.clear(); }
  int PageCount() const override { return static_cast<int>(pages.size()); }
  void ShowPage(int index, bool) override { shown = index; }
  void SetDotCount(int count) override { dots = count; }
  void SetArrows(bool l, bool r) override {
    left = l;
    right = r;
  }
  views::IRulesPopupDelegate* delegate = nullptr;
  std::vector<std::string> pages;
  int shown = -1, dots = -1;
  bool left = true, right = true;
};

class RulesTest : public ::testing::Test {
 protected:
  RulesTest() : clock_(loop_) { presenter_.Initialize(); }
  void Open(RulesType type) {
    rules_.SetType(type);
    DispatchRules(rules_);
    clock_.Frame();
  }
  void Close() {
    rules_.SetType(RulesType::None);
    rules_.Pages().Clear();
  }
  engine::FrameLoop loop_;
  engine::VirtualClock clock_;
  Rules rules_;
  FakeRulesView view_;
  int closes_ = 0;
  RulesPresenter presenter_{{rules_, view_, loop_, nullptr, [this] { ++closes_; }}};
};

TEST_F(RulesTest, EachTypeHasItsPagesDotsAndArrows) {
  struct Case {
    RulesType type;
    std::vector<std::string> titles;
  };
  const Case cases[] = {
      {RulesType::Collection,
       {"rules/c_t1", "rules/c_t2", "rules/c_t3", "rules/c_t4", "rules/c_t5"}},
      {RulesType::Tournament, {"rules/trn_t1", "rules/trn_t3", "rules/trn_t4", "rules/trn_t5"}},
      {RulesType::QuickGame, {}},
      {RulesType::None, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    Open(c.type);
    EXPECT_EQ(view_.pages, c.titles);
    EXPECT_EQ(view_.dots, static_cast<int>(c.titles.size()));
    EXPECT_FALSE(view_.left);
    EXPECT_EQ(view_.right, c.titles.size() >= 2);
    Close();  // closing and reopening never piles pages up
    EXPECT_TRUE(view_.pages.empty());
  }
}

TEST_F(RulesTest, SteppingStopsAtBothEnds) {
  Open(RulesType::Tournament);
  EXPECT_EQ(rules_.Pages()[1], (RulePage{"rules/trn_t3", "rules/trn_d3", "Info/t3"}));
  view_.delegate->OnPreviousPage();
  EXPECT_EQ(presenter_.CurrentPage(), 0);
  for (int i = 0; i < 5; ++i) view_.delegate->OnNextPage();
  EXPECT_EQ(presenter_.CurrentPage(), 3);
  EXPECT_TRUE(view_.left);
  EXPECT_FALSE(view_.right);
  view_.delegate->OnClose();
  EXPECT_EQ(closes_, 1);
}

}  // namespace
}  // namespace game
