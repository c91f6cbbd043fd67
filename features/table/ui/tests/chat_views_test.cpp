// The chat panel at every screen size in both themes: the sticker tab with counters ("99+", a
// spent sticker tinted, an unknown key still loading) and the phrase tab, over the table's
// backdrop; and the taps it passes on, the send lock and the close catcher.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "kit/ui/testing/view_harness.h"
#include "over_backdrop.h"
#include "table/ui/chat_panel_widget.h"

namespace game::ui {
namespace {

using kit::ui::testing::Render;
using kit::ui::testing::SaveScreenshot;

// Keeps the tapped indexes in order, so comparing a whole vector also shows that no other tap came
// through.
struct Recorder final : views::IChatPanelDelegate {
  void OnStickerTapped(std::size_t i) override { stickers.push_back(static_cast<int>(i)); }
  void OnPhraseTapped(std::size_t i) override { phrases.push_back(static_cast<int>(i)); }
  void OnTabChosen(views::ChatTab t) override { tabs.push_back(t); }
  void OnCloseClicked() override { ++closes; }
  std::vector<int> stickers, phrases;
  std::vector<views::ChatTab> tabs;
  int closes = 0;
};

// The panel over the table's backdrop, filled with ten stickers and six phrases. The base builds
// the layer first, so panel can point at it.
struct Screen : stage::OverBackdrop<ChatPanelWidget> {
  explicit Screen(kit::ui::Theme theme)
      : OverBackdrop(theme, [](QWidget* root) { return new ChatPanelWidget(root); }), panel(layer) {
    panel->ShowStickers({{"smile"},
                         {"wink"},
                         {"laugh"},
                         {"cool"},
                         {"crown"},
                         {"fireworks"},
                         {"trophy"},
                         {"party"},
                         {"heart"},
                         {"no_such_sticker"}});
    // Matched to the keys by index: crown's 150 is over 99 and trophy's 99 is right at it, while
    // fireworks is spent at 0.
    const int uses[] = {-1, -1, -1, -1, 150, 0, 99, 3, -1, -1};
    for (std::size_t i = 0; i < 10; ++i) panel->SetStickerUses(i, uses[i]);
    panel->ShowPhrases({"Hello!", "Good luck!", "Well played!", "Thanks!", "Oops!", "Hurry up!"});
    panel->ToggleVisibility();
  }
  ChatPanelWidget* panel;
};

TEST(ChatViewsTest, ScreenshotsOfBothTabsAtEverySize) {
  kit::ui::testing::ForEachThemeAndSize([](kit::ui::Theme theme, const std::string& theme_name,
                                           const kit::ui::testing::ScreenSize& size) {
    Screen screen(theme);
    screen.Fit(size.window);
    QImage stickers = Render(screen.root, size);
    EXPECT_EQ(stickers.size(), size.device);
    SaveScreenshot(stickers, "chat_stickers_" + theme_name, size.name);
    screen.panel->ShowTab(views::ChatTab::Phrases);
    // Locked before the second picture, so one shot covers both the phrase tab and the locked
    // look.
    screen.panel->SetInteractivity(false, 0.7f);
    SaveScreenshot(Render(screen.root, size), "chat_phrases_locked_" + theme_name, size.name);
  });
}

// Taps are checked by what the recorder holds after each stage. Its vectors are not cleared in
// between, so an unchanged list after a click means the panel swallowed it.
TEST(ChatViewsTest, TapsGoToTheDelegateExceptSpentLoadingOrLocked) {
  kit::ui::testing::EnsureApplication();
  Screen screen(kit::ui::Theme::White);
  screen.Fit({1280, 720});
  Recorder recorder;
  screen.panel->SetDelegate(&recorder);
  // Fit sizes only the children; the root needs the same size for the click points to land where
  // they are meant.
  screen.root.resize(1280, 720);
  screen.root.show();
  QTest::mouseClick(screen.panel->StickerAt(4), Qt::LeftButton);  // 150 uses
  QTest::mouseClick(screen.panel->StickerAt(5), Qt::LeftButton);  // spent
  QTest::mouseClick(screen.panel->StickerAt(9), Qt::LeftButton);  // still loading
  EXPECT_EQ(recorder.stickers, (std::vector<int>{4}));
  screen.panel->SetInteractivity(false, 0.7f);
  // This sticker has a known key and is not spent, so only the lock can hold the tap back.
  QTest::mouseClick(screen.panel->StickerAt(0), Qt::LeftButton);
  EXPECT_EQ(recorder.stickers, (std::vector<int>{4}));
  screen.panel->SetInteractivity(true, 0.7f);
  screen.panel->ShowTab(views::ChatTab::Phrases);
  QTest::mouseClick(screen.panel->PhraseAt(2), Qt::LeftButton);
  EXPECT_EQ(recorder.phrases, (std::vector<int>{2}));
  QWidget* outside = screen.panel->childAt(QPoint(40, 40));  // the catcher, outside the card
  // childAt gives null when no child is there, and a click needs a widget.
  ASSERT_NE(outside, nullptr);
  QTest::mouseClick(outside, Qt::LeftButton);
  EXPECT_EQ(recorder.closes, 1);
}

// A new list replaces the old one at once, before the old buttons are deleted.
TEST(ChatViewsTest, ANewPhraseListShowsOnlyItsOwnRows) {
  // The set-up has already given six phrases, Hello! among them, so the list below is the second.
  Screen screen(kit::ui::Theme::White);
  screen.panel->ShowPhrases({"Hi!", "Bye!"});
  int shown = 0;
  for (auto* button : screen.panel->findChildren<QPushButton*>()) {
    // The root is not shown here, so isVisible() would be false for every button; isHidden()
    // singles out those hidden themselves.
    if (button->isHidden()) continue;
    if (button->text() == "Hi!" || button->text() == "Bye!") ++shown;
    EXPECT_NE(button->text(), "Hello!") << "an old row still shows";
  }
  EXPECT_EQ(shown, 2);
}

}  // namespace
}  // namespace game::ui
