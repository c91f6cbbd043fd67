/*
 * Builds the lobby's Qt interface: the top and bottom bars, the main screen, its background and a
 * placeholder screen for parts that are not ready. Presses travel outwards from Qt click signals
 * to delegate interfaces, while balances, texts, badges and bar types come in through setters that
 * change the widgets directly. Callers hold small shared view objects that point weakly at the
 * widgets, so a view may outlive what it controls. Sizes are written in reference units, turned
 * into pixels by the widget's current scale and worked out again on resize. Animated values are
 * driven by the tween manager passed to the constructors.
 */
#include "lobby/ui/lobby_widgets.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <string>

#include "core/utils/number_text.h"
#include "kit/ui/look/metrics.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/widgets/avatar_view.h"
#include "kit/ui/widgets/card.h"
#include "kit/ui/widgets/game_button.h"
#include "kit/ui/widgets/icon_view.h"
#include "kit/ui/widgets/tab_button.h"
#include "kit/ui/widgets/text_label.h"
#include "kit/widgets/balance_view.h"
#include "lobby/ui/bottom_bar_button.h"

namespace lobby::ui {
namespace {

using kit::ui::ButtonKind;
using kit::ui::GameButton;
using kit::ui::TextLabel;
using kit::ui::TextStyle;
using views::BalancePanel;
using views::BottomButton;
using views::Currency;
using views::MainButton;

// Rounds to the nearest pixel, halves away from zero: 1.5 units at scale 1 give 2 pixels. A small
// length can round to 0, which is why the outline widths below are held at 1 or more.
int U(const QWidget* w, double units) {
  return static_cast<int>(std::lround(units * kit::ui::UnitOf(w)));
}

// Both absolute values are taken after widening to long long, because the lowest int has no
// positive counterpart in int. The sign is put back last; were it in the string during grouping,
// it would count as a digit and -250000 would gain a gap right after the minus.
QString Amount(int value) {
  // Millions and more in short form, so the pill never clips: 1.3B, 25M.
  if (std::abs(static_cast<long long>(value)) >= 1000000) {
    return QString::fromStdString(core::utils::KMBMaker(value));
  }
  // Space-grouped below, as the balances read at a glance: 250 000.
  QString digits = QString::number(std::abs(static_cast<long long>(value)));
  // Works from the right, so an insertion does not shift the places still to come: 1234 takes a
  // thin space at index 1, and 250000 at index 3. Stopping at 0 keeps a three-digit number free of
  // a leading space.
  for (int i = digits.size() - 3; i > 0; i -= 3) digits.insert(i, QChar(0x2009));
  return value < 0 ? "-" + digits : digits;
}

// A handle that switches one button on or off without owning it. The guarded pointer turns null
// when Qt deletes the button, and later calls then do nothing.
class Interactable final : public views::IInteractableView {
 public:
  explicit Interactable(QAbstractButton* button) : button_(button) {}
  void SetInteractable(bool interactable) override {
    if (button_) button_->setEnabled(interactable);
  }

 private:
  QPointer<QAbstractButton> button_;
};

// The bottom bar's view over the bars widget.
class BottomBarView final : public views::IBottomBarView {
 public:
  explicit BottomBarView(LobbyBarsWidget& widget) : widget_(&widget) {}
  void SetDelegate(views::IBottomBarDelegate* delegate) override {
    if (widget_) widget_->SetBottomDelegate(delegate);
  }
  void SetBarType(core::BarType type) override {
    if (widget_) widget_->SetBottomBarType(type);
  }
  void SetActiveButton(core::SetBottomBarButtonSignal::BottomBarButton button,
                       bool animate) override {
    if (widget_) widget_->SetActiveButton(button, animate);
  }
  void SetCollectionBadge(int count) override {
    if (widget_) widget_->SetCollectionBadge(count);
  }
  void SetRoomCode(const std::string& code) override {
    if (widget_) widget_->SetRoomCode(code);
  }
  std::shared_ptr<views::IInteractableView> Button(BottomButton button) override {
    // Gives null once the bars widget is gone, so the caller has to check the result.
    return widget_ ? widget_->Button(button) : nullptr;
  }

 private:
  // Cleared by Qt when the widget is destroyed; the shared view handed out by BottomBarOf can live
  // longer than the bars.
  QPointer<LobbyBarsWidget> widget_;
};

}  // namespace

// Makes a new handle on every call. Handles to the same button keep no state of their own, so
// several can be used side by side.
std::shared_ptr<views::IInteractableView> InteractableOf(QAbstractButton* button) {
  return std::make_shared<Interactable>(button);
}

std::shared_ptr<views::IBottomBarView> BottomBarOf(LobbyBarsWidget& widget) {
  return std::make_shared<BottomBarView>(widget);
}

// A rounded, sunken pill with a currency icon, the amount and a green top-up button.
// The amount counts up or down through the kit's balance view when animated.
class BalancePill final : public QWidget, private kit::IBalanceTexts {
 public:
  // Passes itself to the balance view as the place where texts and colours go. The cast is needed
  // because the interface is a private base: it can be converted to here, inside the class, but
  // not inside make_unique.
  BalancePill(engine::TweenManager& tweens, Currency currency, QWidget* parent)
      : QWidget(parent),
        view_(std::make_unique<kit::BalanceView>(tweens, static_cast<kit::IBalanceTexts&>(*this))) {
    auto* row = new QHBoxLayout(this);
    row_ = row;
    icon_ = new kit::ui::IconView(
        currency == Currency::Coins ? ":/kit/icons/coin.svg" : ":/kit/icons/ticket.svg", 40, this);
    amount_ = new TextLabel("0", TextStyle::Heading, this);
    amount_->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
    plus_ = new GameButton(ButtonKind::Green, "", this);
    plus_->SetIconPath(":/lobby/plus.svg");
    plus_->setAccessibleName(currency == Currency::Coins ? "More coins" : "More tickets");
    row->addWidget(icon_);
    row->addWidget(amount_, 1);
    row->addWidget(plus_);
  }
  // With animate set, the amount reaches its label in steps through SetBalanceText, so Text() can
  // return a value on the way to the final one.
  void SetValue(int value, bool animate) { view_->SetBalance(value, animate); }
  QString Text() const { return amount_->Text(); }
  GameButton* Plus() const { return plus_; }
  QWidget* Icon() const { return icon_; }

 protected:
  // The top-up button is a square that fills the height between the margins: a pill 56 pixels high
  // at scale 1 has 4 above and 4 below, which leaves a side of 48.
  void resizeEvent(QResizeEvent*) override {
    row_->setContentsMargins(U(this, 6), U(this, 4), U(this, 4), U(this, 4));
    row_->setSpacing(U(this, 8));
    const int side = height() - U(this, 8);
    plus_->setFixedSize(side, side);
  }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto& palette = kit::ui::PaletteOf(this);
    QColor back = palette.surface_sunken;
    back.setAlpha(235);
    p.setPen(QPen(palette.outline, std::max(1, U(this, 1.5))));
    p.setBrush(back);
    // Half the height as the radius makes the ends full semicircles. The one-pixel inset leaves
    // room for the outline, which would otherwise be cut at the widget's edge.
    const double r = height() / 2.0;
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), r, r);
  }

 private:
  // The view counts in plain digits; the pill groups them as everywhere else.
  void SetBalanceText(const std::string& text) override {
    // The text has to begin with a number, since std::stoll throws on anything else. "250000" from
    // the view appears as 250 000, and "25000000" in the short form.
    amount_->SetText(Amount(static_cast<int>(std::stoll(text))));
  }
  // Kept so that the view can read back the colour it set last; the pill does not pass it on to
  // the amount label.
  void SetBalanceColor(engine::Color color) override { balance_colour_ = color; }
  engine::Color BalanceColor() const override { return balance_colour_; }
  // The pill has no label for the temporal text, so it is dropped, while its colour is still
  // stored for the view to read.
  void SetTemporalText(const std::string&) override {}
  void SetTemporalColor(engine::Color color) override { temporal_colour_ = color; }
  engine::Color TemporalColor() const override { return temporal_colour_; }

  QHBoxLayout* row_;
  kit::ui::IconView* icon_;
  TextLabel* amount_;
  GameButton* plus_;
  engine::Color balance_colour_{1, 1, 1, 1};
  engine::Color temporal_colour_{1, 1, 1, 0};
  // As the last member, it is built after the two colours have their starting values and destroyed
  // before them. The child widgets are deleted later still, by the QWidget base, so the labels
  // exist for as long as the view does.
  std::unique_ptr<kit::BalanceView> view_;
};

namespace {

// A strip along the top or bottom edge: a surface with a soft shadow towards the screen.
class BarStrip final : public QWidget {
 public:
  BarStrip(bool top, QWidget* parent) : QWidget(parent), top_(top) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto& palette = kit::ui::PaletteOf(this);
    QColor face = palette.surface;
    face.setAlpha(top_ ? 0 : 242);
    if (!top_) {
      const double r = U(this, kit::ui::kRadiusL);
      // The body reaches one radius below the widget, where painting is clipped. The strip
      // therefore shows rounded corners and an outline at the top, while its lower corners and
      // bottom line fall off the edge.
      QRectF body = QRectF(rect()).adjusted(0, 0, 0, r);
      p.setPen(QPen(palette.outline, std::max(1, U(this, 1))));
      p.setBrush(face);
      p.drawRoundedRect(body, r, r);
    }
  }

 private:
  bool top_;
};

// The index into these arrays is cast to BottomButton in the constructor and is also matched
// against order[] in SetActiveButton. Titles, icons, enum values and that list must keep the same
// order.
const char* const kNavTitles[] = {"Home", "Shop", "Collection", "Inventory"};
const char* const kNavIcons[] = {":/lobby/home.svg", ":/lobby/shop.svg", ":/lobby/collection.svg",
                                 ":/lobby/inventory.svg"};
// Indexed from 0 here, while the delegate and the tab setters count tabs from 1: "Tiles" is tab 1
// and "Avatars" is tab 4.
const char* const kTabTitles[] = {"Tiles", "Tables", "Stickers", "Avatars"};

}  // namespace

// Creates every panel and strip once; changing the bar type later only shows or hides them. The
// children have Qt parents, which delete them, so the plain pointers kept here do not own
// anything.
LobbyBarsWidget::LobbyBarsWidget(engine::TweenManager& tweens) {
  top_main_ = new QWidget(this);
  top_balances_only_ = new QWidget(this);
  top_collection_ = new QWidget(this);
  // Index 0 is coins and index 1 is tickets in both pill sets, and SetBalance, BalanceText and
  // IconPosition rely on that. The two panels have separate pills, so a balance set on one does
  // not appear on the other.
  for (int i = 0; i < 2; ++i) {
    const Currency currency = i == 0 ? Currency::Coins : Currency::Tickets;
    main_pills_[i] = new BalancePill(tweens, currency, top_main_);
    only_pills_[i] = new BalancePill(tweens, currency, top_balances_only_);
    for (BalancePill* pill : {main_pills_[i], only_pills_[i]}) {
      pill->setObjectName(i == 0 ? "CoinsBalance" : "TicketsBalance");
      // The delegate is read at the moment of the click, so it can be set, replaced or cleared
      // after construction without connecting again. A press with no delegate is ignored.
      connect(pill->Plus(), &QAbstractButton::clicked, this, [this] {
        if (top_delegate_) top_delegate_->OnTopUpPressed();
      });
    }
  }
  for (int tab = 0; tab < 4; ++tab) {
    collection_tabs_[tab] = new kit::ui::TabButton(kTabTitles[tab], top_collection_);
    connect(collection_tabs_[tab], &QAbstractButton::clicked, this, [this, tab] {
      if (top_delegate_) top_delegate_->OnCollectionTabPressed(tab + 1);
    });
  }
  bottom_main_ = new BarStrip(false, this);
  bottom_tournament_ = new BarStrip(false, this);
  bottom_room_code_ = new BarStrip(false, this);
  for (int i = 0; i < 4; ++i) {
    nav_[i] = new BottomBarButton(tweens, kNavTitles[i], kNavIcons[i], bottom_main_);
    nav_[i]->setObjectName(QString("Nav") + kNavTitles[i]);
    const auto which = static_cast<BottomButton>(i);
    interactables_[which] = InteractableOf(nav_[i]);
    // The model decides which button is highlighted.
    connect(nav_[i], &QAbstractButton::clicked, this, [this, which] {
      if (bottom_delegate_) bottom_delegate_->OnBottomButtonPressed(which);
    });
  }
  new TextLabel("Tournament", TextStyle::Heading, bottom_tournament_);
  room_code_ = new TextLabel("", TextStyle::Display, bottom_room_code_);
  room_code_->SetAlignment(Qt::AlignCenter);
  share_ = new GameButton(ButtonKind::Green, "Share", bottom_room_code_);
  // Sends the code as the label holds it, so the shared text is whatever SetRoomCode set last, or
  // an empty string before the first call.
  connect(share_, &QAbstractButton::clicked, this, [this] {
    if (bottom_delegate_)
      bottom_delegate_->OnShareRoomCodePressed(room_code_->Text().toStdString());
  });
  // These three calls use the panels, strips and navigation buttons made above, so they have to
  // stay at the end. They leave the main bars visible and Home highlighted without animation.
  SetBarType(core::BarType::Main);
  SetBottomBarType(core::BarType::Main);
  SetActiveButton(core::SetBottomBarButtonSignal::BottomBarButton::Home, false);
}

// At most one top panel is visible. A type with no panel here, such as Tournament or RoomCode,
// hides all three, which leaves the top edge empty.
void LobbyBarsWidget::SetBarType(core::BarType type) {
  top_type_ = type;
  top_main_->setVisible(type == core::BarType::Main);
  top_balances_only_->setVisible(type == core::BarType::BalancesOnly);
  top_collection_->setVisible(type == core::BarType::Collection);
}

// Changes the pill of the named panel alone. A caller that wants both top panels to agree has to
// call this once for each.
void LobbyBarsWidget::SetBalance(BalancePanel panel, Currency currency, int value, bool animate) {
  auto& pills = panel == BalancePanel::Main ? main_pills_ : only_pills_;
  pills[currency == Currency::Coins ? 0 : 1]->SetValue(value, animate);
}

// Returns the text as displayed, with thin spaces or in short form, so it is not meant to be
// parsed as a number.
QString LobbyBarsWidget::BalanceText(BalancePanel panel, Currency currency) const {
  const auto& pills = panel == BalancePanel::Main ? main_pills_ : only_pills_;
  return pills[currency == Currency::Coins ? 0 : 1]->Text();
}

// Turns the icon's centre from widget pixels, with y down from the top left, into stage units. In
// a 1600 by 900 widget at scale 2, an icon centred at (1400, 56) gives x = (1400 - 800) / 2 = 300
// and y = (450 - 56) / 2 = 197.
engine::Vec3 LobbyBarsWidget::IconPosition(BalancePanel panel, Currency currency) const {
  const auto& pills = panel == BalancePanel::Main ? main_pills_ : only_pills_;
  const QWidget* icon = pills[currency == Currency::Coins ? 0 : 1]->Icon();
  const QPoint centre = icon->mapTo(this, icon->rect().center());
  // Reference units, y up from the centre, as the stage counts.
  const double unit = kit::ui::UnitOf(this);
  return {static_cast<float>((centre.x() - width() / 2.0) / unit),
          static_cast<float>((height() / 2.0 - centre.y()) / unit), 0.0f};
}

// Tabs are numbered 1 to 4, and other numbers are ignored. Layout gives each tab a fixed slot, so
// hiding one leaves a gap and the others stay where they are.
void LobbyBarsWidget::SetCollectionTabShown(int tab, bool shown) {
  if (tab < 1 || tab > 4) return;
  tab_shown_[tab - 1] = shown;
  collection_tabs_[tab - 1]->setVisible(shown);
}

// Enabled and checked are opposites here: the tab that cannot be pressed is the one marked as
// selected. Making a tab interactable again also clears its mark.
void LobbyBarsWidget::SetCollectionTabInteractable(int tab, bool interactable) {
  if (tab < 1 || tab > 4) return;
  collection_tabs_[tab - 1]->setEnabled(interactable);
  collection_tabs_[tab - 1]->setChecked(!interactable);
}

// Works like SetBarType for the lower edge: BalancesOnly and Collection have no strip, so they
// hide all three. The top and bottom types are set separately and may differ.
void LobbyBarsWidget::SetBottomBarType(core::BarType type) {
  bottom_type_ = type;
  bottom_main_->setVisible(type == core::BarType::Main);
  bottom_tournament_->setVisible(type == core::BarType::Tournament);
  bottom_room_code_->setVisible(type == core::BarType::RoomCode);
}

void LobbyBarsWidget::SetActiveButton(core::SetBottomBarButtonSignal::BottomBarButton button,
                                      bool animate) {
  using B = core::SetBottomBarButtonSignal::BottomBarButton;
  // Has to list the buttons in the order of nav_. Each button gets its state on every call, so
  // choosing Shop switches the second one on and the other three off.
  const B order[] = {B::Home, B::Shop, B::Collection, B::Inventory};
  for (int i = 0; i < 4; ++i) {
    nav_[i]->SetButtonState(order[i] == button, animate);
  }
}

void LobbyBarsWidget::SetCollectionBadge(int count) {
  // Index 2 is the Collection button, following kNavTitles. A negative count is treated as 0.
  nav_[2]->SetCount(std::max(0, count));
}

void LobbyBarsWidget::SetRoomCode(const std::string& code) {
  room_code_->SetText(QString::fromStdString(code));
}

std::shared_ptr<views::IInteractableView> LobbyBarsWidget::Button(BottomButton button) {
  // The constructor registers the four navigation buttons; at() throws for any other value instead
  // of adding an empty entry.
  return interactables_.at(button);
}

QAbstractButton* LobbyBarsWidget::NavButton(BottomButton button) const {
  // The enum value is used directly as an index, so it must lie in 0 to 3.
  return nav_[static_cast<int>(button)];
}

BottomBarButton* LobbyBarsWidget::Nav(BottomButton button) const {
  return nav_[static_cast<int>(button)];
}

void LobbyBarsWidget::resizeEvent(QResizeEvent*) {
  Layout();
}

// Places the hidden panels and strips as well as the visible ones, so a change of bar type needs
// no new layout. Children are positioned relative to their own panel or strip, not to the whole
// widget.
void LobbyBarsWidget::Layout() {
  const int margin = U(this, 28);  // clear of the phones' cut-outs
  const int top_h = U(this, 64);
  const int pill_w = U(this, 220);
  const int pill_h = U(this, 56);
  const QRect top(0, U(this, 12), width(), top_h);
  for (QWidget* panel : {top_main_, top_balances_only_, top_collection_}) panel->setGeometry(top);
  // Pills are set from the right edge inwards. At scale 1 and width 1600 the tickets pill starts
  // at 1600 - 28 - 220 = 1352 and the coins pill at 1600 - 28 - 440 - 16 = 1116, which leaves 16
  // between them.
  for (auto* pills : {&main_pills_, &only_pills_}) {
    (*pills)[1]->setGeometry(width() - margin - pill_w, (top_h - pill_h) / 2, pill_w, pill_h);
    (*pills)[0]->setGeometry(width() - margin - 2 * pill_w - U(this, 16), (top_h - pill_h) / 2,
                             pill_w, pill_h);
  }
  const int tab_w = U(this, 150);
  // Centres four tabs and the three gaps between them: at scale 1 they take 4 * 150 + 3 * 10 =
  // 630, so in a width of 1600 the row starts at 485.
  const int tabs_x = (width() - 4 * tab_w - 3 * U(this, 10)) / 2;
  for (int i = 0; i < 4; ++i) {
    collection_tabs_[i]->setGeometry(tabs_x + i * (tab_w + U(this, 10)), (top_h - U(this, 60)) / 2,
                                     tab_w, U(this, 60));
  }
  const int bottom_h = U(this, 92);
  // The strip is at most 860 units wide and shrinks on a narrow screen to keep both side margins:
  // at scale 1, a width of 800 gives 800 - 56 = 744.
  const int strip_w = std::min(width() - 2 * margin, U(this, 860));
  const QRect bottom((width() - strip_w) / 2, height() - bottom_h, strip_w, bottom_h);
  for (QWidget* strip : {bottom_main_, bottom_tournament_, bottom_room_code_}) {
    strip->setGeometry(bottom);
  }
  const int gap = U(this, 12);
  // Five gaps are taken off: three between the buttons and one at each end. A strip of 860 with
  // gaps of 12 gives (860 - 60) / 4 = 200 per button, starting at 12, 224, 436 and 648.
  const int nav_w = (strip_w - 5 * gap) / 4;
  for (int i = 0; i < 4; ++i) {
    nav_[i]->setGeometry(gap + i * (nav_w + gap), U(this, 14), nav_w, U(this, 64));
  }
  // The code takes what the share button leaves. At scale 1 in a strip of 860, the label covers 12
  // to 672 and the button 680 to 844, so a change to one width needs a look at the other.
  room_code_->setGeometry(gap, U(this, 10), strip_w - U(this, 200), U(this, 70));
  share_->setGeometry(strip_w - U(this, 180), U(this, 14), U(this, 164), U(this, 64));
}

// The experience bar: a sunken track with a gold fill.
class ExperienceBar final : public QWidget {
 public:
  explicit ExperienceBar(QWidget* parent) : QWidget(parent) {}
  // Values outside 0 to 1 are clamped, so the fill cannot run past the track. update() queues the
  // repaint, which lets the refill tween call this on every step.
  void SetFraction(double fraction) {
    fraction_ = std::clamp(fraction, 0.0, 1.0);
    update();
  }
  double Fraction() const { return fraction_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto& palette = kit::ui::PaletteOf(this);
    const QRectF track = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double r = track.height() / 2;
    p.setPen(Qt::NoPen);
    p.setBrush(palette.surface_sunken);
    p.drawRoundedRect(track, r, r);
    if (fraction_ > 0) {
      QRectF fill = track;
      // The fill is never narrower than the track is high, because its rounded ends need that much
      // room. On a track 300 by 12, a fraction of 0.02 would be 6 wide and is drawn 12 wide; a
      // fraction of 0 draws no fill.
      fill.setWidth(std::max(track.height(), track.width() * fraction_));
      QLinearGradient shade(fill.topLeft(), fill.bottomLeft());
      shade.setColorAt(0, palette.accent.lighter(125));
      shade.setColorAt(1, palette.accent);
      p.setBrush(shade);
      p.drawRoundedRect(fill, r, r);
    }
  }

 private:
  double fraction_ = 0;
};

// The profile button: the kit's round avatar (the initials on a colour picked from the name
// until a picture comes), filling the button; the button takes the presses.
class ProfileAvatarButton final : public QAbstractButton {
 public:
  explicit ProfileAvatarButton(QWidget* parent)
      : QAbstractButton(parent), avatar_(new kit::ui::AvatarView(this)) {
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QStringLiteral("profile"));
    // The avatar covers the whole button, so without this it would be the widget under the pointer
    // instead of the button.
    avatar_->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  void SetAvatar(const views::AvatarData& avatar) {
    // Falls back to the initials when the name is empty, so the avatar still has some text to work
    // from.
    avatar_->SetName(QString::fromStdString(avatar.name.empty() ? avatar.initials : avatar.name));
  }
  const kit::ui::AvatarView& Avatar() const { return *avatar_; }

 protected:
  void resizeEvent(QResizeEvent*) override { avatar_->setGeometry(rect()); }
  // QAbstractButton leaves paintEvent pure virtual, so an override is required. It stays empty
  // because the avatar child does the drawing.
  void paintEvent(QPaintEvent*) override {}

 private:
  kit::ui::AvatarView* avatar_;
};

// The chest's bounce: lifts and stretches the chest from its rest place, bottom edge first.
class ChestBounce final : public views::IBounceTarget {
 public:
  explicit ChestBounce(LobbyMainWidget* widget) : widget_(widget) {}
  // Height is in reference units and positive upwards. The value is kept here too, so LocalY still
  // answers after the widget is gone.
  void SetLocalY(double y) override {
    y_ = y;
    if (widget_) {
      widget_->chest_lift_ = y;
      widget_->PlaceChest();
    }
  }
  double LocalY() const override { return y_; }
  void SetScaleY(double scale) override {
    if (widget_) {
      widget_->chest_stretch_ = scale;
      widget_->PlaceChest();
    }
  }

 private:
  QPointer<LobbyMainWidget> widget_;
  double y_ = 0.0;
};

LobbyMainWidget::LobbyMainWidget(engine::TweenManager& tweens) : tweens_(tweens) {
  profile_ = new kit::ui::Card(this);
  avatar_ = new ProfileAvatarButton(profile_);
  avatar_->setObjectName("ProfileAvatar");
  name_ = new TextLabel("", TextStyle::Heading, profile_);
  name_->setObjectName("PlayerName");
  level_ = new TextLabel("-", TextStyle::Label, profile_);
  level_->SetRole(kit::ui::TextRole::Accent);
  experience_ = new ExperienceBar(profile_);
  experience_text_ = new TextLabel("-/-", TextStyle::Caption, profile_);
  experience_text_->SetRole(kit::ui::TextRole::Muted);
  experience_text_->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Add(MainButton::Profile, avatar_);

  // The titles and the enum list below are matched by index, so an entry has to be added or moved
  // in both.
  const char* round_titles[] = {"Friends", "Mail", "Settings"};
  const MainButton round_buttons[] = {MainButton::Friends, MainButton::Mail, MainButton::Settings};
  for (int i = 0; i < 3; ++i) {
    round_buttons_[i] = new GameButton(ButtonKind::White, round_titles[i], this);
    Add(round_buttons[i], round_buttons_[i]);
  }

  play_ = new GameButton(ButtonKind::Green, "PLAY", this);
  play_->setObjectName("PlayButton");
  play_->SetLabelStyle(TextStyle::Display);
  play_caption_ = new TextLabel("Quick game · 1 vs 1", TextStyle::Label, this);
  play_caption_->SetAlignment(Qt::AlignCenter);
  play_caption_->SetRole(kit::ui::TextRole::Muted);
  tournament_ = new GameButton(ButtonKind::Red, "Tournament", this);
  tournament_->SetIconPath(":/kit/icons/star.svg");
  chest_ = new GameButton(ButtonKind::White, "Daily chest", this);
  chest_->SetIconPath(":/kit/icons/chest.svg");
  wheel_ = new GameButton(ButtonKind::White, "Wheel", this);
  wheel_->SetIconPath(":/kit/icons/star.svg");
  Add(MainButton::Duel, play_);
  Add(MainButton::Tournament, tournament_);
  Add(MainButton::DailyChest, chest_);
  Add(MainButton::Roulette, wheel_);

  const char* countdown_titles[] = {"Free rewards", "Missions", "VIP"};
  const MainButton countdown_buttons[] = {MainButton::FreeRewards, MainButton::DailyMissions,
                                          MainButton::Vip};
  // SetTimerEnabled and SetTimerText cast a CountdownItem to an index into this array, so the
  // order here must follow that enum. Timers start hidden until SetTimerEnabled shows them.
  for (int i = 0; i < 3; ++i) {
    countdowns_[i].button = new GameButton(ButtonKind::White, countdown_titles[i], this);
    countdowns_[i].timer = new TextLabel("", TextStyle::Caption, this);
    countdowns_[i].timer->SetAlignment(Qt::AlignCenter);
    countdowns_[i].timer->hide();
    Add(countdown_buttons[i], countdowns_[i].button);
  }
  countdowns_[0].button->SetIconPath(":/kit/icons/coin.svg");
  countdowns_[1].button->SetIconPath(":/kit/icons/pack.svg");
  countdowns_[2].button->SetIconPath(":/kit/icons/star.svg");
}

LobbyMainWidget::~LobbyMainWidget() {
  // The refill tween holds a plain pointer to the experience bar, and the tween manager is not
  // owned by this widget. Stopping the tween here, before Qt deletes the children, keeps it from
  // writing to a deleted bar.
  if (refill_.IsValid()) refill_.Kill();
}

std::shared_ptr<views::IBounceTarget> LobbyMainWidget::ChestBounceTarget() {
  return std::make_shared<ChestBounce>(this);
}

// The fraction drawn at this moment, after clamping; during a refill it lies between 0 and the
// target.
double LobbyMainWidget::ProgressShown() const {
  return experience_->Fraction();
}

// Keeps the bottom edge as the anchor, so a stretch grows upwards. With the rest place at y 160
// and height 72, bottom() is 231; a lift of 10 at scale 1 and a stretch of 1.5 give a bottom of
// 221, a height of 108 and a top of 114. The + 1 is there because QRect::bottom() is the last row
// inside the rectangle.
void LobbyMainWidget::PlaceChest() {
  const double unit = kit::ui::UnitOf(this);
  const int height = static_cast<int>(std::lround(chest_rest_.height() * chest_stretch_));
  const int bottom = chest_rest_.bottom() - static_cast<int>(std::lround(chest_lift_ * unit));
  chest_->setGeometry(chest_rest_.left(), bottom - height + 1, chest_rest_.width(), height);
}

// Registers a button for lookup, for its on/off handle and for its presses. The delegate is looked
// up at each click, so SetDelegate may come later or replace an earlier one; a missing or null
// delegate means the press is ignored.
void LobbyMainWidget::Add(MainButton button, QAbstractButton* widget) {
  buttons_[button] = widget;
  interactables_[button] = InteractableOf(widget);
  connect(widget, &QAbstractButton::clicked, this, [this, button] {
    auto it = delegates_.find(button);
    if (it != delegates_.end() && it->second) it->second->OnMainButtonPressed(button);
  });
}

// The pointer is stored without ownership, so the delegate has to outlive its use here or be
// replaced with null first.
void LobbyMainWidget::SetDelegate(MainButton button, views::IMainDelegate* delegate) {
  delegates_[button] = delegate;
}

// Uses find, so asking for a button that was not added returns null and does not create an entry
// in the map.
std::shared_ptr<views::IInteractableView> LobbyMainWidget::Button(MainButton button) {
  auto it = interactables_.find(button);
  return it == interactables_.end() ? nullptr : it->second;
}

QAbstractButton* LobbyMainWidget::ButtonWidget(MainButton button) const {
  auto it = buttons_.find(button);
  return it == buttons_.end() ? nullptr : it->second;
}

void LobbyMainWidget::SetTimerEnabled(views::CountdownItem item, bool enabled) {
  countdowns_[static_cast<int>(item)].timer->setVisible(enabled);
}

void LobbyMainWidget::SetTimerText(views::CountdownItem item, const std::string& text) {
  countdowns_[static_cast<int>(item)].timer->SetText(QString::fromStdString(text));
}

void LobbyMainWidget::SetPlayerName(const std::string& name) {
  // The whole name is kept apart from the label, which may hold a shortened form. A wider layout
  // can then show more of it again, and the tooltip has it in full.
  full_name_ = QString::fromStdString(name);
  name_->SetText(full_name_);
  name_->setToolTip(full_name_);
  // Runs the layout again to shorten the new name. Passing null works because the handler does not
  // read its event.
  if (width() > 0) resizeEvent(nullptr);
}

void LobbyMainWidget::SetLevelText(const std::string& text) {
  level_->SetText("Level " + QString::fromStdString(text));
}

void LobbyMainWidget::SetProgress(double fraction, bool animate) {
  // Stops a running refill before either path below; otherwise its next step would overwrite the
  // value set here. The member is emptied before Kill is called, so refill_ no longer refers to
  // the old tween by then.
  if (refill_.IsValid()) std::exchange(refill_, {}).Kill();
  if (!animate) {
    experience_->SetFraction(fraction);
    return;
  }
  // The bar refills from empty to the new share, easing out as it arrives.
  ExperienceBar* bar = experience_;
  refill_ =
      tweens_.FromTo([bar](double f) { bar->SetFraction(f); }, 0.0, fraction, engine::Seconds(0.6))
          .SetEase(engine::Ease::OutCubic);
}

void LobbyMainWidget::SetProgressText(const std::string& text) {
  experience_text_->SetText(QString::fromStdString(text));
}

void LobbyMainWidget::SetAvatar(const views::AvatarData& avatar) {
  avatar_->SetAvatar(avatar);
}

// The bars' pills show the balances on this screen; the profile keeps them for its own use.
void LobbyMainWidget::SetCoins(int value, bool) {
  coins_ = value;
}
void LobbyMainWidget::SetTickets(int value, bool) {
  tickets_ = value;
}

void LobbyMainWidget::resizeEvent(QResizeEvent*) {
  const int margin = U(this, 28);
  // The profile card: top left, beside the balance pills; the avatar, then the name over the
  // level and the experience, the bar along the bottom.
  const QRect card(margin, U(this, 4), U(this, 440), U(this, 132));
  profile_->setGeometry(card);
  const QMargins pad = static_cast<kit::ui::Card*>(profile_)->ContentMargins();
  // Starts at (0, 0) and not at the card's position, because the avatar, labels and bar are
  // children of the card and use its coordinates.
  const QRect inner = QRect(QPoint(0, 0), card.size()).marginsRemoved(pad);
  const int avatar = inner.height();
  avatar_->setGeometry(inner.left(), inner.top(), avatar, avatar);
  const int text_x = inner.left() + avatar + U(this, 12);
  const int text_w = inner.right() - text_x;
  // Leaves 14 units for the bar: 12 for its height and 2 of space. With an inner height of 100 at
  // scale 1, the two rows are 43 each and fill 0 to 85, and the bar covers 87 to 98.
  const int row = (inner.height() - U(this, 14)) / 2;
  name_->setGeometry(text_x, inner.top(), text_w, row);
  level_->setGeometry(text_x, inner.top() + row, text_w / 2, row);
  experience_text_->setGeometry(text_x + text_w / 2, inner.top() + row, text_w / 2, row);
  experience_->setGeometry(text_x, inner.bottom() - U(this, 12), text_w, U(this, 12));
  // A long name ends in an ellipsis rather than running under the card's edge.
  const QFontMetrics metrics(kit::ui::LookFont(TextStyle::Heading, kit::ui::UnitOf(this)));
  // Measured with the Heading style that name_ was created with. If the label's style changes, the
  // font above has to change too, or the name is cut at the wrong width.
  name_->SetText(metrics.elidedText(full_name_, Qt::ElideRight, text_w));

  // The round buttons: a column at the right edge under the pills.
  const int side_w = U(this, 170);
  for (int i = 0; i < 3; ++i) {
    round_buttons_[i]->setGeometry(width() - margin - side_w, U(this, 150) + i * U(this, 76),
                                   side_w, U(this, 62));
  }

  // The play button: the centre of the screen, big.
  const int play_w = U(this, 400);
  const int play_h = U(this, 130);
  const int centre_x = width() / 2;
  // Sits 20 units above the true centre to make room for what hangs below it. In a height of 900
  // at scale 1 the button spans 365 to 495, the caption starts at 501 and the tournament button at
  // 543.
  const int play_y = height() / 2 - play_h / 2 - U(this, 20);
  play_->setGeometry(centre_x - play_w / 2, play_y, play_w, play_h);
  play_caption_->setGeometry(centre_x - play_w / 2, play_y + play_h + U(this, 6), play_w,
                             U(this, 32));
  tournament_->setGeometry(centre_x - U(this, 150), play_y + play_h + U(this, 48), U(this, 300),
                           U(this, 66));

  // The daily chest and the wheel: the left, under the profile.
  chest_rest_ = QRect(margin, U(this, 160), U(this, 230), U(this, 72));
  // Comes after the rest place is updated and applies the current lift and stretch to it, so a
  // resize during the bounce does not make the chest jump back to rest.
  PlaceChest();
  wheel_->setGeometry(margin, U(this, 246), U(this, 230), U(this, 72));

  // The countdown buttons: a row above the bottom bar, at the left and right of the tournament.
  const int cd_w = U(this, 210);
  // The 92 units match the bottom bar's height in LobbyBarsWidget::Layout, so the two change
  // together. The next 96 hold the button (62) and its timer (24), which leaves 10 above the bar.
  const int cd_y = height() - U(this, 92) - U(this, 96);
  const int xs[] = {margin, margin + cd_w + U(this, 12), width() - margin - cd_w};
  for (int i = 0; i < 3; ++i) {
    countdowns_[i].button->setGeometry(xs[i], cd_y, cd_w, U(this, 62));
    countdowns_[i].timer->setGeometry(xs[i], cd_y + U(this, 62), cd_w, U(this, 24));
  }
}

LobbyBackgroundWidget::LobbyBackgroundWidget() = default;

void LobbyBackgroundWidget::showEvent(QShowEvent* event) {
  // Moves the background beneath its siblings each time it is shown, so it does not cover widgets
  // that were created before it.
  lower();
  QWidget::showEvent(event);
}

void LobbyBackgroundWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const auto& palette = kit::ui::PaletteOf(this);
  QLinearGradient shade(rect().topLeft(), rect().bottomLeft());
  shade.setColorAt(0, palette.background_top);
  shade.setColorAt(1, palette.background_bottom);
  p.fillRect(rect(), shade);
  // A soft pool of light behind the play button, like a lamp over the table.
  QRadialGradient glow(QPointF(width() / 2.0, height() * 0.45), std::max(width(), height()) * 0.5);
  QColor light = palette.accent;
  light.setAlpha(46);
  glow.setColorAt(0, light);
  // The outer stop is the same colour at zero alpha, so the glow fades out without shifting to
  // another hue.
  light.setAlpha(0);
  glow.setColorAt(1, light);
  p.fillRect(rect(), glow);
}

// The callback is moved into the click handler and lives as long as that connection. It may be
// empty, in which case the button does nothing.
PlaceholderScreen::PlaceholderScreen(const QString& title, std::function<void()> on_back) {
  card_ = new kit::ui::Card(this);
  auto* layout = new QVBoxLayout(card_);
  title_ = new TextLabel(title, TextStyle::Title, card_);
  title_->SetAlignment(Qt::AlignCenter);
  text_ =
      new TextLabel("This part of the game is coming in a later build.", TextStyle::Body, card_);
  text_->SetAlignment(Qt::AlignCenter);
  text_->SetWordWrap(true);
  text_->SetRole(kit::ui::TextRole::Muted);
  back_ = new GameButton(ButtonKind::Green, "Back to the lobby", card_);
  back_->setObjectName("PlaceholderBack");
  layout->addWidget(title_);
  // The stretch of 1 gives the text the spare height, which keeps the title at the top and the
  // button at the bottom of the card.
  layout->addWidget(text_, 1);
  layout->addWidget(back_, 0, Qt::AlignHCenter);
  connect(back_, &QAbstractButton::clicked, this, [on_back = std::move(on_back)] {
    if (on_back) on_back();
  });
}

void PlaceholderScreen::resizeEvent(QResizeEvent*) {
  // The card is centred at a fixed size in units: at scale 1 in a 1600 by 900 screen it starts at
  // (520, 290). Margins and the button's width are set again here, because the scale may have
  // changed with the size.
  const QSize size(U(this, 560), U(this, 320));
  card_->setGeometry((width() - size.width()) / 2, (height() - size.height()) / 2, size.width(),
                     size.height());
  card_->layout()->setContentsMargins(static_cast<kit::ui::Card*>(card_)->ContentMargins());
  back_->setMinimumWidth(U(this, 300));
}

void PlaceholderScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const auto& palette = kit::ui::PaletteOf(this);
  QLinearGradient shade(rect().topLeft(), rect().bottomLeft());
  shade.setColorAt(0, palette.background_top);
  shade.setColorAt(1, palette.background_bottom);
  p.fillRect(rect(), shade);
}

}  // namespace lobby::ui
