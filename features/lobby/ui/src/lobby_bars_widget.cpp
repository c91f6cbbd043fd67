/*
 * Builds and lays out the lobby's top and bottom bars, each a stack of three panels in the same
 * place of which at most one is visible. The constructor makes the panels at once, and the two bar
 * type setters just switch visibility. Clicks go to the top or bottom delegate, and the highlight
 * changes only when SetActiveButton is called. Buttons, tabs and pills are found by array index,
 * so the order of those arrays is shared by construction, texts and layout.
 */
#include "lobby/ui/lobby_bars_widget.h"

#include <QAbstractButton>
#include <algorithm>

#include "balance_pill.h"
#include "bar_strip.h"
#include "kit/ui/look/metrics.h"
#include "kit/ui/widgets/game_button.h"
#include "kit/ui/widgets/tab_button.h"
#include "kit/ui/widgets/text_label.h"
#include "lobby/ui/bottom_bar_button.h"
#include "lobby/ui/interactable.h"
#include "lobby_units.h"

namespace lobby::ui {
namespace {

using kit::ui::ButtonKind;
using kit::ui::GameButton;
using kit::ui::TextLabel;
using kit::ui::TextStyle;
using views::BalancePanel;
using views::BottomButton;
using views::Currency;

// Object names for tests and tools; the texts come from the presenter.
const char* const kNavNames[] = {"Home", "Shop", "Collection", "Inventory"};
// The index is shared with kNavNames, nav_, the navigation texts and the values of BottomButton,
// so a reorder has to touch them all.
const char* const kNavIcons[] = {":/lobby/home.svg", ":/lobby/shop.svg", ":/lobby/collection.svg",
                                 ":/lobby/inventory.svg"};

}  // namespace

LobbyBarsWidget::LobbyBarsWidget(engine::TweenManager& tweens) {
  top_main_ = new QWidget(this);
  top_balances_only_ = new QWidget(this);
  top_collection_ = new QWidget(this);
  for (int i = 0; i < 2; ++i) {
    const Currency currency = i == 0 ? Currency::Coins : Currency::Tickets;
    // Each panel needs its own pair of pills, because a widget has one parent. Index 0 is coins
    // and index 1 is tickets.
    main_pills_[i] = new BalancePill(tweens, currency, top_main_);
    only_pills_[i] = new BalancePill(tweens, currency, top_balances_only_);
    for (BalancePill* pill : {main_pills_[i], only_pills_[i]}) {
      pill->setObjectName(i == 0 ? "CoinsBalance" : "TicketsBalance");
      connect(pill->Plus(), &QAbstractButton::clicked, this, [this] {
        // The delegate is looked up at the click, so it can be set after construction or be null.
        // The plus buttons of both currencies make the same call.
        if (top_delegate_) top_delegate_->OnTopUpPressed();
      });
    }
  }
  for (int tab = 0; tab < 4; ++tab) {
    collection_tabs_[tab] = new kit::ui::TabButton("", top_collection_);
    collection_tabs_[tab]->AnimateWith(tweens);
    connect(collection_tabs_[tab], &QAbstractButton::clicked, this, [this, tab] {
      // Tabs are numbered from 1 outside this class, so array index 0 reports tab 1.
      if (top_delegate_) top_delegate_->OnCollectionTabPressed(tab + 1);
    });
  }
  bottom_main_ = new BarStrip(false, this);
  bottom_tournament_ = new BarStrip(false, this);
  bottom_room_code_ = new BarStrip(false, this);
  for (int i = 0; i < 4; ++i) {
    nav_[i] = new BottomBarButton(tweens, "", kNavIcons[i], bottom_main_);
    nav_[i]->setObjectName(QString("Nav") + kNavNames[i]);
    const auto which = static_cast<BottomButton>(i);
    interactables_[which] = InteractableOf(nav_[i]);
    // The model decides which button is highlighted.
    connect(nav_[i], &QAbstractButton::clicked, this, [this, which] {
      if (bottom_delegate_) bottom_delegate_->OnBottomButtonPressed(which);
    });
  }
  tournament_ = new TextLabel("", TextStyle::Heading, bottom_tournament_);
  room_code_ = new TextLabel("", TextStyle::Display, bottom_room_code_);
  room_code_->SetAlignment(Qt::AlignCenter);
  share_ = new GameButton(ButtonKind::Green, "", bottom_room_code_);
  connect(share_, &QAbstractButton::clicked, this, [this] {
    // The code is read back from the label, so what is shared is what the label holds at the
    // click.
    if (bottom_delegate_)
      bottom_delegate_->OnShareRoomCodePressed(room_code_->Text().toStdString());
  });
  // These calls need the panels and buttons above to exist. They start both bars on Main with Home
  // highlighted, without animation.
  SetBarType(core::BarType::Main);
  SetBottomBarType(core::BarType::Main);
  SetActiveButton(core::SetBottomBarButtonSignal::BottomBarButton::Home, false);
}

void LobbyBarsWidget::SetTexts(const views::BarTexts& texts) {
  for (auto* pills : {&main_pills_, &only_pills_}) {
    (*pills)[0]->Plus()->setAccessibleName(QString::fromStdString(texts.more_coins));
    (*pills)[1]->Plus()->setAccessibleName(QString::fromStdString(texts.more_tickets));
  }
  for (int i = 0; i < 4; ++i) {
    collection_tabs_[i]->setText(QString::fromStdString(texts.collection_tabs[i]));
    nav_[i]->SetTitle(QString::fromStdString(texts.navigation[i]));
  }
  tournament_->SetText(QString::fromStdString(texts.tournament));
  share_->setText(QString::fromStdString(texts.share));
}

// A type with no panel here, such as Tournament or RoomCode, hides the whole top bar.
void LobbyBarsWidget::SetBarType(core::BarType type) {
  top_type_ = type;
  top_main_->setVisible(type == core::BarType::Main);
  top_balances_only_->setVisible(type == core::BarType::BalancesOnly);
  top_collection_->setVisible(type == core::BarType::Collection);
}

// Only the named panel changes, so the other panel's pill for the same currency keeps its old
// value until it is set too.
void LobbyBarsWidget::SetBalance(BalancePanel panel, Currency currency, int value, bool animate) {
  auto& pills = panel == BalancePanel::Main ? main_pills_ : only_pills_;
  pills[currency == Currency::Coins ? 0 : 1]->SetValue(value, animate);
}

QString LobbyBarsWidget::BalanceText(BalancePanel panel, Currency currency) const {
  const auto& pills = panel == BalancePanel::Main ? main_pills_ : only_pills_;
  return pills[currency == Currency::Coins ? 0 : 1]->Text();
}

engine::Vec3 LobbyBarsWidget::IconPosition(BalancePanel panel, Currency currency) const {
  const auto& pills = panel == BalancePanel::Main ? main_pills_ : only_pills_;
  const QWidget* icon = pills[currency == Currency::Coins ? 0 : 1]->Icon();
  const QPoint centre = icon->mapTo(this, icon->rect().center());
  // Reference units, y up from the centre, as the stage counts.
  const double unit = kit::ui::UnitOf(this);
  // In a widget 800 by 600 with a unit of 2, a centre at (500, 100) becomes (50, 100).
  return {static_cast<float>((centre.x() - width() / 2.0) / unit),
          static_cast<float>((height() / 2.0 - centre.y()) / unit), 0.0f};
}

void LobbyBarsWidget::SetCollectionTabShown(int tab, bool shown) {
  if (tab < 1 || tab > 4) return;
  // The wish is stored separately because a tab's isVisible() is also false while its panel is
  // hidden.
  tab_shown_[tab - 1] = shown;
  collection_tabs_[tab - 1]->setVisible(shown);
}

void LobbyBarsWidget::SetCollectionTabInteractable(int tab, bool interactable) {
  if (tab < 1 || tab > 4) return;
  collection_tabs_[tab - 1]->setEnabled(interactable);
  // The tab that cannot be pressed is the one drawn as chosen.
  collection_tabs_[tab - 1]->setChecked(!interactable);
}

void LobbyBarsWidget::SetBottomBarType(core::BarType type) {
  bottom_type_ = type;
  bottom_main_->setVisible(type == core::BarType::Main);
  bottom_tournament_->setVisible(type == core::BarType::Tournament);
  bottom_room_code_->setVisible(type == core::BarType::RoomCode);
}

void LobbyBarsWidget::SetActiveButton(core::SetBottomBarButtonSignal::BottomBarButton button,
                                      bool animate) {
  using B = core::SetBottomBarButtonSignal::BottomBarButton;
  // This table ties the signal's values to positions in nav_, so their numbers don't matter. A
  // value outside the four turns every highlight off.
  const B order[] = {B::Home, B::Shop, B::Collection, B::Inventory};
  for (int i = 0; i < 4; ++i) {
    nav_[i]->SetButtonState(order[i] == button, animate);
  }
}

void LobbyBarsWidget::SetCollectionBadge(int count) {
  nav_[2]->SetCount(std::max(0, count));
}

void LobbyBarsWidget::SetRoomCode(const std::string& code) {
  room_code_->SetText(QString::fromStdString(code));
}

std::shared_ptr<views::IInteractableView> LobbyBarsWidget::Button(BottomButton button) {
  // at() throws for a button that was not registered, so an unknown one never comes back as null.
  return interactables_.at(button);
}

QAbstractButton* LobbyBarsWidget::NavButton(BottomButton button) const {
  return nav_[static_cast<int>(button)];
}

BottomBarButton* LobbyBarsWidget::Nav(BottomButton button) const {
  return nav_[static_cast<int>(button)];
}

void LobbyBarsWidget::resizeEvent(QResizeEvent*) {
  Layout();
}

void LobbyBarsWidget::Layout() {
  const int margin = U(this, 28);  // clear of the phones' cut-outs
  const int top_h = U(this, 64);
  const int pill_w = U(this, 220);
  const int pill_h = U(this, 56);
  const QRect top(0, U(this, 12), width(), top_h);
  // Hidden panels get their place too, so a change of bar type needs no new layout.
  for (QWidget* panel : {top_main_, top_balances_only_, top_collection_}) panel->setGeometry(top);
  // With one pixel to a unit and a width of 1280, tickets start at 1032 and coins at 796, which
  // leaves 16 between them.
  for (auto* pills : {&main_pills_, &only_pills_}) {
    (*pills)[1]->setGeometry(width() - margin - pill_w, (top_h - pill_h) / 2, pill_w, pill_h);
    (*pills)[0]->setGeometry(width() - margin - 2 * pill_w - U(this, 16), (top_h - pill_h) / 2,
                             pill_w, pill_h);
  }
  const int tab_w = U(this, 150);
  // The four tabs and three gaps are centred as a group: 630 wide in 1280 starts at 325.
  const int tabs_x = (width() - 4 * tab_w - 3 * U(this, 10)) / 2;
  for (int i = 0; i < 4; ++i) {
    collection_tabs_[i]->setGeometry(tabs_x + i * (tab_w + U(this, 10)), (top_h - U(this, 60)) / 2,
                                     tab_w, U(this, 60));
  }
  const int bottom_h = U(this, 92);
  const int strip_w = std::min(width() - 2 * margin, U(this, 860));
  const QRect bottom((width() - strip_w) / 2, height() - bottom_h, strip_w, bottom_h);
  for (QWidget* strip : {bottom_main_, bottom_tournament_, bottom_room_code_}) {
    strip->setGeometry(bottom);
  }
  const int gap = U(this, 12);
  // Five gaps cover both ends and the three spaces between. A strip of 860 gives buttons of 200 at
  // 12, 224, 436 and 648, with 12 left at the end.
  const int nav_w = (strip_w - 5 * gap) / 4;
  for (int i = 0; i < 4; ++i) {
    nav_[i]->setGeometry(gap + i * (nav_w + gap), U(this, 14), nav_w, U(this, 64));
  }
  // In a strip of 860 the code ends at 672 and the share button runs from 680 to 844.
  room_code_->setGeometry(gap, U(this, 10), strip_w - U(this, 200), U(this, 70));
  share_->setGeometry(strip_w - U(this, 180), U(this, 14), U(this, 164), U(this, 64));
}

}  // namespace lobby::ui
