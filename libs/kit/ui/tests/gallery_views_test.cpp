// The widget gallery: every shared widget of the look on one screen, in both themes at the
// four screen sizes, saved as screenshots; and the rules of the look that a player would see
// broken (touch targets, contrast, themes, the rich-text tags).

#include <gtest/gtest.h>

#include <QBoxLayout>
#include <QButtonGroup>
#include <QGridLayout>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/frame_loop.h"
#include "engine/tween/tween_manager.h"
#include "kit/ui/look/metrics.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/look/rich_text.h"
#include "kit/ui/testing/view_harness.h"
#include "kit/ui/widgets/balance_widget.h"
#include "kit/ui/widgets/card.h"
#include "kit/ui/widgets/close_button.h"
#include "kit/ui/widgets/counter_badge.h"
#include "kit/ui/widgets/game_button.h"
#include "kit/ui/widgets/icon_view.h"
#include "kit/ui/widgets/request_button.h"
#include "kit/ui/widgets/tab_button.h"
#include "kit/ui/widgets/text_label.h"
#include "kit/ui/widgets/toggle_switch.h"

namespace kit::ui {
namespace {

using testing::ColourShare;
using testing::Render;
using testing::SaveScreenshot;
using testing::ScreenSizes;

// The gallery: a backdrop with a popup card on the left and the small widgets on the right.
// Spacing follows the window's unit on every resize, as screens built from the kit do.
class Gallery final : public Backdrop {
 public:
  // Builds the widget tree once and leaves most margins and spacings to resizeEvent, which knows
  // the window's unit. The balance and request widgets are handed the tween manager, so the tests
  // declare it before the gallery and it is destroyed after it.
  explicit Gallery(engine::TweenManager& tweens) {
    auto* root = new QHBoxLayout(this);
    root_ = root;
    // The window's size rules: the layout follows it at every scale.
    root->setSizeConstraint(QLayout::SetNoConstraint);
    card_ = new Card(this);
    auto* card_layout = new QVBoxLayout(card_);
    card_layout_ = card_layout;
    // Created without a parent; addLayout below hands it to the card's layout, which then owns it.
    // The other nested rows work the same way.
    auto* head = new QHBoxLayout;
    auto* title = new TextLabel("Daily bonus", TextStyle::Title, card_);
    head->addWidget(title, 1);
    close_ = new CloseButton(card_);
    // Aligned to the top so that the button stays in the corner when the title's row is taller
    // than it.
    head->addWidget(close_, 0, Qt::AlignTop);
    card_layout->addLayout(head);
    // One text exercises colour, bold, size and a line break together, so a broken tag shows up in
    // the screenshots.
    auto* body = new TextLabel(
        "Come back every day: the <color=#E95253>fifth</color> day pays <b>double</b>.\n"
        "Code <size=60>482 913</size>",
        TextStyle::Body, card_);
    body->SetWordWrap(true);
    card_layout->addWidget(body);
    auto* reward = new Panel(card_);
    auto* reward_row = new QHBoxLayout(reward);
    reward_row_ = reward_row;
    reward_row->addWidget(new IconView(":/kit/icons/coin.svg", 44, reward));
    auto* amount = new TextLabel("2 500", TextStyle::Display, reward);
    reward_row->addWidget(amount, 1);
    reward_row->addWidget(new IconView(":/kit/icons/ticket.svg", 44, reward));
    reward_row->addWidget(new TextLabel("x3", TextStyle::Heading, reward));
    card_layout->addWidget(reward);
    auto* wallet = new QHBoxLayout;
    coins_ = new BalanceWidget(tweens, ":/kit/icons/coin.svg", card_);
    coins_->View().SetBalance(12500, false);
    tickets_ = new BalanceWidget(tweens, ":/kit/icons/ticket.svg", card_);
    tickets_->View().SetBalance(35, false);
    wallet->addWidget(coins_);
    wallet->addWidget(tickets_);
    card_layout->addLayout(wallet);
    card_layout->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons_ = buttons;
    // All three button kinds stand in one row, and the green one also carries an icon, so the row
    // shows a label with and without one.
    red_ = new GameButton(ButtonKind::Red, "Decline", card_);
    white_ = new GameButton(ButtonKind::White, "Later", card_);
    green_ = new GameButton(ButtonKind::Green, "Collect", card_);
    green_->SetIconPath(":/kit/icons/coin.svg");
    for (auto* b : {red_, white_, green_}) buttons->addWidget(b);
    card_layout->addLayout(buttons);
    // The stretch factors 5 here and 4 for the side card share the free width at roughly five
    // ninths to four ninths.
    root->addWidget(card_, 5);

    auto* side = new Card(this);
    side_ = side;
    auto* side_layout = new QVBoxLayout(side);
    side_layout_ = side_layout;
    side_layout->addWidget(new TextLabel("Settings", TextStyle::Heading, side));
    auto* tabs = new QHBoxLayout;
    // A button group is exclusive by default, so checking one tab clears the others. It is not a
    // widget and takes no place in the layout; the side card owns it as its parent.
    auto* group = new QButtonGroup(side);
    const char* names[] = {"Shop", "Chests", "Missions"};
    for (int i = 0; i < 3; ++i) {
      auto* tab = new TabButton(names[i], side);
      group->addButton(tab);
      tabs->addWidget(tab);
      // The first tab is shown selected and the third with a count, leaving the middle one as the
      // plain state for comparison.
      if (i == 0) tab->setChecked(true);
      if (i == 2) tab->SetCount(3);
    }
    side_layout->addLayout(tabs);
    auto* grid = new QGridLayout;
    grid_ = grid;
    // One switch is on and the other off, so both states are in every picture.
    const char* switches[] = {"Sounds", "Music"};
    for (int i = 0; i < 2; ++i) {
      grid->addWidget(new TextLabel(switches[i], TextStyle::Body, side), i, 0);
      auto* toggle = new ToggleSwitch(side);
      toggle->setChecked(i == 0);
      grid->addWidget(toggle, i, 1, Qt::AlignRight);
    }
    side_layout->addLayout(grid);
    auto* marks = new QHBoxLayout;
    // Counts of one, two and three digits show how the badge copes with a growing number.
    for (int count : {1, 27, 140}) {
      auto* counter = new CounterBadge(side);
      counter->SetCount(count);
      marks->addWidget(counter);
    }
    marks->addWidget(new Badge(BadgeKind::Accent, "VIP", side));
    marks->addWidget(new Badge(BadgeKind::Alert, "NEW", side));
    marks->addWidget(new Badge(BadgeKind::Success, "x2", side));
    marks->addStretch(1);
    side_layout->addLayout(marks);
    auto* icons = new QHBoxLayout;
    // Each name is put into the resource path: "star" gives ":/kit/icons/star.svg".
    for (const char* icon : {"star", "chest", "pack"}) {
      icons->addWidget(new IconView(QString(":/kit/icons/%1.svg").arg(icon), 52, side));
    }
    auto* muted = new TextLabel("Version 1.0 \xF0\x9F\x8E\xB2", TextStyle::Caption, side);
    muted->SetRole(TextRole::Muted);
    icons->addWidget(muted, 1, Qt::AlignRight | Qt::AlignBottom);
    side_layout->addLayout(icons);
    // The disabled button and the one waiting for a request stand side by side, since neither
    // state appears elsewhere in the gallery.
    auto* disabled = new GameButton(ButtonKind::Green, "Play", side);
    disabled->setEnabled(false);
    request_ = new RequestButton(tweens, ButtonKind::Green, "Claim", side);
    request_->Animation().SetState(kit::RequestAnimatedButton::ButtonStates::Requesting);
    side_layout->addStretch(1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(disabled);
    bottom->addWidget(request_);
    side_layout->addLayout(bottom);
    root->addWidget(side, 4);
  }

  // Plain pointers for the tests to reach; the widgets belong to their Qt parents and live as long
  // as the gallery.
  GameButton* red_;
  GameButton* white_;
  GameButton* green_;
  CloseButton* close_;
  BalanceWidget* coins_;
  BalanceWidget* tickets_;
  RequestButton* request_;

 protected:
  // Recomputes every distance from the window's current unit. The casts drop the fraction, so a
  // distance of 13.5 becomes 13.
  void resizeEvent(QResizeEvent*) override {
    const double unit = UnitOf(this);
    const int xl = static_cast<int>(kSpaceXl * unit);
    root_->setContentsMargins(xl, xl, xl, xl);
    root_->setSpacing(static_cast<int>(kSpaceS * unit));
    // The card supplies its own content margins, so they are read again at each size instead of
    // being worked out here.
    card_layout_->setContentsMargins(card_->ContentMargins());
    card_layout_->setSpacing(static_cast<int>(kSpaceL * unit));
    side_layout_->setContentsMargins(side_->ContentMargins());
    side_layout_->setSpacing(static_cast<int>(kSpaceL * unit));
    buttons_->setSpacing(static_cast<int>(kSpaceM * unit));
    grid_->setVerticalSpacing(static_cast<int>(kSpaceS * unit));
    // The same distance serves as the reward panel's border and as the gap between its items.
    const int m = static_cast<int>(kSpaceM * unit);
    reward_row_->setContentsMargins(m, m, m, m);
    reward_row_->setSpacing(m);
    // Size hints can depend on the unit, and layouts keep the hints they were given. Telling every
    // descendant's layout that its geometry changed makes them ask again; otherwise they could go
    // on using hints from the previous size.
    for (QWidget* child : findChildren<QWidget*>()) child->updateGeometry();
  }

 private:
  // The layouts are kept only so that resizeEvent can set their distances; the widgets they are
  // installed on own them.
  QHBoxLayout* root_;
  Card* card_;
  Card* side_;
  QVBoxLayout* card_layout_;
  QVBoxLayout* side_layout_;
  QHBoxLayout* buttons_;
  QHBoxLayout* reward_row_;
  QGridLayout* grid_;
};

// Relative luminance from 0 for black to 1 for white. Each channel is made linear first and then
// weighted by how bright the eye finds it; the three weights add up to 1.
double Luminance(QColor c) {
  const auto lin = [](double v) {
    v /= 255.0;
    // Very dark channels use the straight line and the rest the power curve: 10/255 is about
    // 0.0392 and takes the line, 11/255 is about 0.0431 and takes the curve.
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin(c.red()) + 0.7152 * lin(c.green()) + 0.0722 * lin(c.blue());
}

// The order of the two colours does not matter, as the lighter one is always divided by the
// darker. Black on white gives 1.05 / 0.05 = 21, and equal colours give 1. The added 0.05 also
// keeps the divisor above zero.
double Contrast(QColor a, QColor b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(GalleryViewsTest, EveryWidgetInBothThemesAtEverySize) {
  testing::EnsureApplication();
  // The loop comes first because the clock and the tween manager are built on it; the gallery
  // comes last and so is destroyed first.
  engine::FrameLoop loop;
  engine::VirtualClock clock{loop};
  engine::TweenManager tweens{loop};
  Gallery gallery(tweens);
  // 12650 is the starting 12500 plus the change of 150. The clock is not advanced again after the
  // next step, so every screenshot shows the same moment of the animation.
  gallery.coins_->View().SetBalanceChange(150, 12650);
  clock.Advance(engine::Seconds(0.9));  // the change shown beside the amount
  for (Theme theme : {Theme::White, Theme::Black}) {
    // One gallery is switched from theme to theme and resized, so the test also covers widgets
    // that must follow a change after they were built.
    SetLookTheme(gallery, theme);
    const Palette& palette = PaletteFor(theme);
    const std::string name = theme == Theme::White ? "gallery_white" : "gallery_black";
    for (const auto& size : ScreenSizes()) {
      SCOPED_TRACE(name + " " + std::string(size.name));
      const QImage shot = Render(gallery, size);
      // The picture is measured in device pixels, unlike the widget sizes checked below. A wrong
      // size stops the test, since the colour shares would then mean little.
      ASSERT_EQ(shot.size(), size.device);
      EXPECT_FALSE(SaveScreenshot(shot, name, size.name).empty());
      EXPECT_GT(ColourShare(shot, palette.surface, 2), 0.2) << "the two cards";
      EXPECT_GT(ColourShare(shot, palette.red.face, 10), 0.002) << "the red button";
      EXPECT_GT(ColourShare(shot, palette.green.face, 10), 0.002) << "the green button";
      // Touch targets: at least 48 logical pixels high, the popup's buttons side by side.
      const QWidget* buttons[] = {gallery.red_, gallery.white_, gallery.green_, gallery.close_};
      for (const QWidget* button : buttons) {
        EXPECT_GE(button->height(), 48);
        EXPECT_GE(button->width(), 48);
      }
      // right() is the last column inside the button, so a strictly smaller value means that the
      // two share no column. Both buttons have the same parent, which makes their positions
      // comparable.
      EXPECT_LT(gallery.red_->geometry().right(), gallery.white_->geometry().left());
    }
  }
}

// The amount and its change ("+150") across a switch of theme made while the change runs: each
// text in the current theme's colour, never both at once, the change clear of the amount.
TEST(GalleryViewsTest, BalanceChangeTakesTheThemeAndShowsBesideTheAmount) {
  testing::EnsureApplication();
  engine::FrameLoop loop;
  engine::VirtualClock clock{loop};
  engine::TweenManager tweens{loop};
  BalanceWidget balance(tweens, ":/kit/icons/coin.svg");
  SetLookTheme(balance, Theme::White);
  balance.View().SetBalance(12500, false);
  const QSize size(320, 60);
  // Rendering once at rest lays the widget out in the white theme, so the switch below has to
  // replace colours already in use.
  Render(balance, size);
  // The change starts under the white theme and the theme switches before the clock moves, so the
  // new colours must reach an animation that is already under way.
  balance.View().SetBalanceChange(150, 12650);
  SetLookTheme(balance, Theme::Black);
  const Palette& black = PaletteFor(Theme::Black);

  // The labels are found by their text, which has to happen now: the amount still reads 12500 and
  // becomes 12650 later. The pointers stay usable after that.
  TextLabel* amount = nullptr;
  TextLabel* change = nullptr;
  // TextLabel has no meta-object of its own, so findChildren<TextLabel*> would hand out any
  // widget: look at every child and keep the labels.
  for (QWidget* child : balance.findChildren<QWidget*>()) {
    auto* label = dynamic_cast<TextLabel*>(child);
    if (label == nullptr) continue;
    if (label->Text() == "+150") change = label;
    if (label->Text() == "12500") amount = label;
  }
  ASSERT_TRUE(amount && change);
  // Estimates where a label's text is drawn: the change starts at the left of its box, the amount
  // is centred. Only the middle of the height is taken; a box 50 high gives a strip 20 high,
  // starting 15 down. The result is used directly to cut the picture, so widget and picture must
  // share origin and scale.
  const auto text_rect = [](const TextLabel& label) {
    const QRect box = label.geometry();
    const int w = std::min(label.sizeHint().width(), box.width());
    const int left = label.Text().startsWith('+') ? box.left() : box.center().x() - w / 2;
    return QRect(left, box.top() + box.height() * 3 / 10, w, box.height() * 2 / 5);  // on the pill
  };

  clock.Advance(engine::Seconds(0.9));  // the amount faded out, the change shown
  QImage shot = Render(balance, size);
  EXPECT_FALSE(SaveScreenshot(shot, "balance_change", "black_mid").empty());
  EXPECT_FALSE(text_rect(*amount).intersects(text_rect(*change)));
  EXPECT_LE(text_rect(*change).right(), balance.TopUpButton().geometry().left());
  // The change has to be visible in the black theme's fill colour, while not one pixel of the
  // amount's text colour may remain where the amount stood.
  EXPECT_GT(ColourShare(shot.copy(text_rect(*change)), black.fill, 24), 0.02);
  EXPECT_EQ(ColourShare(shot.copy(text_rect(*amount)), black.text, 24), 0.0);

  // 3.9 seconds have now passed since the change began. The rectangles are computed afresh below
  // because the amount's text, and with it its width, has changed.
  clock.Advance(engine::Seconds(3.0));  // the change gone, the new amount back
  shot = Render(balance, size);
  EXPECT_FALSE(SaveScreenshot(shot, "balance_change", "black_after").empty());
  EXPECT_EQ(amount->Text().toStdString(), "12650");
  EXPECT_GT(ColourShare(shot.copy(text_rect(*amount)), black.text, 24), 0.05);
  EXPECT_EQ(ColourShare(shot.copy(text_rect(*change)), black.fill, 24), 0.0);
}

TEST(GalleryViewsTest, TextKeepsItsContrastInBothThemes) {
  // Compares palette entries only and renders nothing, so a palette edit that makes text hard to
  // read fails here whichever widgets use it.
  for (Theme theme : {Theme::White, Theme::Black}) {
    const Palette& p = PaletteFor(theme);
    SCOPED_TRACE(theme == Theme::White ? "white" : "black");
    EXPECT_GE(Contrast(p.text, p.surface), 4.5);
    EXPECT_GE(Contrast(p.text_muted, p.surface), 4.5);
    EXPECT_GE(Contrast(p.text, p.background_top), 4.5);
    EXPECT_GE(Contrast(p.text, p.surface_sunken), 4.5);
    EXPECT_GE(Contrast(p.white.text, p.white.face), 4.5);
    // Button labels are large and bold: 3:1 is the bar for them.
    EXPECT_GE(Contrast(p.red.text, p.red.face), 3.0);
    EXPECT_GE(Contrast(p.green.text, p.green.face), 3.0);
    EXPECT_GE(Contrast(p.badge_text, p.badge), 3.0);
  }
}

TEST(GalleryViewsTest, ThemeComesFromTheNearestMarkedAncestor) {
  testing::EnsureApplication();
  QWidget screen;
  // Children on the stack are declared after their parents, so they are destroyed first and detach
  // themselves; a parent destroyed first would try to delete them.
  QWidget inner(&screen);
  GameButton button(ButtonKind::Green, "Go", &inner);
  EXPECT_EQ(ThemeOf(&button), Theme::White) << "unmarked: white";
  // The mark is set after the button was built, so the theme has to be looked up when asked for,
  // not fixed at construction.
  SetLookTheme(screen, Theme::Black);
  EXPECT_EQ(ThemeOf(&button), Theme::Black);
  SetLookTheme(inner, Theme::White);
  EXPECT_EQ(ThemeOf(&button), Theme::White) << "the nearer mark wins";
}

TEST(GalleryViewsTest, UnitsScaleWithTheWindow) {
  for (const auto& size : ScreenSizes()) {
    SCOPED_TRACE(std::string(size.name));
    // Uses the logical window size, not the device pixels, because touch targets and text are
    // judged in logical units.
    const double unit = UnitFor(size.window.width(), size.window.height());
    EXPECT_GE(kTouchMin * unit, 48.0) << "the smallest touch target";
    EXPECT_GE(TextSize(TextStyle::Caption) * unit, 12.0) << "never tiny";
  }
  EXPECT_DOUBLE_EQ(UnitFor(1920, 1080), 1.5);
  // This window is about twenty times smaller each way than the one above, yet its unit is only
  // three times smaller: the unit does not shrink in proportion down to nothing.
  EXPECT_DOUBLE_EQ(UnitFor(100, 50), 0.5);
}

TEST(RichTextTest, TagsBecomeMarkupAndEverythingElseStaysText) {
  struct Case {
    const char* in;
    const char* out;
  };
  // Sizes come out at two thirds of the tag's number: 108 gives 72 and 54 gives 36. Tag names may
  // be in capitals, and colours are written in lower case. A tag that is not accepted is escaped
  // together with its closing tag, so it appears as text instead of acting as markup.
  const Case cases[] = {
      {"plain", "plain"},
      {"<SIZE=108>42", "<span style=\"font-size:72px\">42</span>"},  // unclosed: to the end
      {"a<size=54>b</size>c", "a<span style=\"font-size:36px\">b</span>c"},
      {"<color=#E95253>3</color>/5", "<span style=\"color:#e95253\">3</span>/5"},
      {"<b>bold</b> <i>it</i>", "<b>bold</b> <i>it</i>"},
      {"<b>open", "<b>open</b>"},
      {"x</b>", "x&lt;/b&gt;"},  // nothing open to close
      {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
      {"<color=red>no</color>", "&lt;color=red&gt;no&lt;/color&gt;"},  // only #rrggbb
      {"<size=-3>neg", "&lt;size=-3&gt;neg"},
      {"Tom & <Jerry>", "Tom &amp; &lt;Jerry&gt;"},
      {"one\ntwo", "one<br/>two"},
  };
  for (const auto& c : cases) {
    // The scale of 1.0 leaves the two-thirds sizes as they are, and the input is printed on
    // failure to show which case broke.
    EXPECT_EQ(RichTextToHtml(QString::fromUtf8(c.in), 1.0).toStdString(), c.out) << c.in;
  }
}

}  // namespace
}  // namespace kit::ui
