/*
 * Draws a card of switches, buttons and footer texts over the dimmed screen. Setters push texts
 * and states in, and taps go out to the delegate, so a tapped switch changes its shown state only
 * when SetSwitch is called. The delegate is read at click time, and clicks are dropped while it is
 * null. The texts stay in texts_ so that later state changes can pick their words again; form and
 * widget size together decide the layout in Relayout.
 */
#include "lobby/ui/settings_popup_widget.h"

#include <QPainter>
#include <algorithm>

#include "kit/ui/widgets/card.h"
#include "kit/ui/widgets/close_button.h"
#include "kit/ui/widgets/game_button.h"
#include "kit/ui/widgets/hit_area.h"
#include "kit/ui/widgets/text_label.h"
#include "kit/ui/widgets/toggle_switch.h"
#include "lobby_units.h"

namespace lobby::ui {

using kit::ui::ButtonKind;
using kit::ui::GameButton;
using kit::ui::TextLabel;
using kit::ui::TextStyle;
using views::SettingsSwitch;

namespace {

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

constexpr int kCardWidth = 780;
constexpr int kTitleHeight = 48;
constexpr int kRowHeight = 64;
constexpr int kFooterHeight = 28;
constexpr int kGap = 12;

}  // namespace

// The delegated constructor has filled switches_ by the time the loop runs, so each toggle pointer
// is valid. Built through the other constructor alone, the toggles get no tween manager.
SettingsPopupWidget::SettingsPopupWidget(engine::TweenManager& tweens, QWidget* parent)
    : SettingsPopupWidget(parent) {
  for (SwitchRow& row : switches_) row.toggle->AnimateWith(tweens);
}

SettingsPopupWidget::SettingsPopupWidget(QWidget* parent) : QWidget(parent) {
  // Created before the card because Qt stacks later siblings on top, so the card lies over this
  // area and a click beside it closes the popup.
  outside_ = new kit::ui::HitArea(this);
  outside_->on_clicked = [this] {
    if (delegate_ != nullptr) delegate_->OnClosePressed();
  };
  card_ = new kit::ui::Card(this);
  title_ = new TextLabel({}, TextStyle::Title, card_);
  title_->SetAlignment(Qt::AlignCenter);
  for (std::size_t i = 0; i < switches_.size(); ++i) {
    SwitchRow& row = switches_[i];
    row.name = new TextLabel({}, TextStyle::Label, card_);
    for (TextLabel** word : {&row.state, &row.state_off}) {
      *word = new TextLabel({}, TextStyle::Caption, card_);
      (*word)->SetRole(kit::ui::TextRole::Muted);
      (*word)->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    row.toggle = new kit::ui::ToggleSwitch(card_);
    // The two words cross-fade as the knob slides.
    row.toggle->FollowOnAlpha([&row](double on) {
      // The callback holds a reference to the row, so the elements of switches_ must keep their
      // address while the toggle lives.
      row.state->SetOpacity(on);
      row.state_off->SetOpacity(1.0 - on);
    });
    row.toggle->setObjectName(kSettingsSwitchNames[i]);
    const auto which = static_cast<SettingsSwitch>(i);
    connect(row.toggle, &QAbstractButton::clicked, this, [this, which](bool) {
      // The knob follows the setting, not the click: the presenter moves it.
      SwitchRow& tapped = switches_[static_cast<std::size_t>(which)];
      // Qt flips a checkable button before it emits clicked, so flipping it again restores the
      // earlier state. setChecked does not emit clicked, so this cannot loop. An off switch goes
      // on, then off again, and waits for SetSwitch.
      tapped.toggle->setChecked(!tapped.toggle->isChecked());
      if (delegate_ != nullptr) delegate_->OnSwitchTapped(which);
    });
  }
  lobby_part_ = new QWidget(card_);
  // The member pointer names the delegate method to call, while the delegate itself is looked up
  // on each click, so it may be set or replaced after construction.
  const auto button = [this](ButtonKind kind, void (views::ISettingsViewDelegate::*press)()) {
    auto* b = new GameButton(kind, {}, lobby_part_);
    connect(b, &QPushButton::clicked, this, [this, press] {
      if (delegate_ != nullptr) (delegate_->*press)();
    });
    return b;
  };
  account_ = button(ButtonKind::Green, &views::ISettingsViewDelegate::OnAccountPressed);
  auth_code_ = button(ButtonKind::White, &views::ISettingsViewDelegate::OnAuthCodePressed);
  policy_ = button(ButtonKind::White, &views::ISettingsViewDelegate::OnPrivacyPolicyPressed);
  terms_ = button(ButtonKind::White, &views::ISettingsViewDelegate::OnTermsPressed);
  delete_ = button(ButtonKind::Red, &views::ISettingsViewDelegate::OnDeleteAccountPressed);
  account_->setObjectName(kSettingsAccountName);
  auth_code_->setObjectName(kSettingsAuthCodeName);
  delete_->setObjectName(kSettingsDeleteName);
  version_ = new TextLabel({}, TextStyle::Caption, card_);
  version_->SetRole(kit::ui::TextRole::Muted);
  player_id_ = new TextLabel({}, TextStyle::Caption, card_);
  player_id_->SetRole(kit::ui::TextRole::Muted);
  player_id_->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
  close_ = new kit::ui::CloseButton(card_);
  close_->setObjectName(kSettingsCloseName);
  connect(close_, &QPushButton::clicked, this, [this] {
    if (delegate_ != nullptr) delegate_->OnClosePressed();
  });
}

void SettingsPopupWidget::SetTexts(const views::SettingsTexts& texts) {
  texts_ = texts;
  title_->SetText(Q(texts.title));
  // Must follow the order of SettingsSwitch, since the rows are picked elsewhere by that value
  // used as an index.
  const std::array<const std::string*, 4> names{&texts.music, &texts.sounds, &texts.chat,
                                                &texts.dark_theme};
  for (std::size_t i = 0; i < switches_.size(); ++i) {
    switches_[i].name->SetText(Q(*names[i]));
    switches_[i].toggle->setAccessibleName(Q(*names[i]));
    ShowStateWord(switches_[i]);
  }
  policy_->setText(Q(texts.privacy_policy));
  terms_->setText(Q(texts.terms));
  delete_->setText(Q(texts.delete_account));
  close_->setAccessibleName(Q(texts.close));
  // The account caption depends on both the texts and the login state, so it is picked again from
  // the stored flag.
  SetLoggedIn(logged_in_);
}

void SettingsPopupWidget::SetSwitch(SettingsSwitch which, bool on, bool animate) {
  SwitchRow& row = switches_[static_cast<std::size_t>(which)];
  row.toggle->SetOn(on, animate);
  // Runs after SetOn so that the words match the toggle's current alpha; while the knob slides,
  // the FollowOnAlpha callback moves them on.
  ShowStateWord(row);
}

std::pair<double, double> SettingsPopupWidget::StateWordOpacities(
    views::SettingsSwitch which) const {
  const SwitchRow& row = switches_[static_cast<std::size_t>(which)];
  return {row.state->Opacity(), row.state_off->Opacity()};
}

void SettingsPopupWidget::ShowStateWord(SwitchRow& row) {
  row.state->SetText(Q(texts_.on));
  row.state_off->SetText(Q(texts_.off));
  // Takes the toggle's alpha and not its checked state, so texts arriving in the middle of a slide
  // do not make the words jump: at 0.25 the on word gets 0.25 and the off word 0.75.
  const double on = row.toggle->OnAlpha();
  row.state->SetOpacity(on);
  row.state_off->SetOpacity(1.0 - on);
}

void SettingsPopupWidget::SetLoggedIn(bool logged_in) {
  logged_in_ = logged_in;
  account_->SetKind(logged_in ? ButtonKind::White : ButtonKind::Green);
  account_->setText(Q(logged_in ? texts_.sign_out : texts_.sign_in));
}

void SettingsPopupWidget::SetForm(views::SettingsForm form) {
  form_ = form;
  lobby_part_->setVisible(form == views::SettingsForm::Lobby);
  // The form changes the card height and where the footer may go, so it needs a new layout even
  // when the widget size stays the same.
  Relayout();
}

void SettingsPopupWidget::SetVersion(const std::string& text) {
  version_->SetText(Q(text));
}

void SettingsPopupWidget::SetPlayerId(const std::string& text) {
  player_id_->SetText(Q(text));
}

void SettingsPopupWidget::SetAuthCodeButton(bool interactable, const std::string& caption) {
  auth_code_->setEnabled(interactable);
  auth_code_->setText(Q(caption));
}

kit::ui::ToggleSwitch& SettingsPopupWidget::Switch(SettingsSwitch which) const {
  return *switches_[static_cast<std::size_t>(which)].toggle;
}

QRect SettingsPopupWidget::CardGeometry() const {
  return card_->geometry();
}

void SettingsPopupWidget::paintEvent(QPaintEvent*) {
  // The screen under the popup stays visible, dimmed.
  QPainter(this).fillRect(rect(), QColor(0, 0, 0, 150));
}

void SettingsPopupWidget::resizeEvent(QResizeEvent*) {
  Relayout();
}

void SettingsPopupWidget::Relayout() {
  if (width() <= 0 || height() <= 0) return;
  outside_->setGeometry(rect());
  const bool lobby = form_ == views::SettingsForm::Lobby;
  const int card_w = std::min(U(this, kCardWidth), width() - U(this, 2 * kit::ui::kSpaceXl));
  const int card_h = std::min(U(this, lobby ? kLobbyCardHeight : kGameCardHeight),
                              height() - U(this, 2 * kit::ui::kSpaceL));
  card_->setGeometry((width() - card_w) / 2, (height() - card_h) / 2, card_w, card_h);
  const QRect inner = QRect(QPoint(0, 0), card_->size()).marginsRemoved(card_->ContentMargins());
  int y = inner.top();
  title_->setGeometry(inner.left(), y, inner.width(), U(this, kTitleHeight));
  y += U(this, kTitleHeight + kGap);
  // The switches two by two; each cell: the name, the state word and the switch.
  const int gap = U(this, kGap);
  // Three gaps part the two columns: with an inner width of 700 and a gap of 12 each column is 332
  // wide, and the second starts at 368 and ends at 700.
  const int column_w = (inner.width() - 3 * gap) / 2;
  const int row_h = U(this, kRowHeight);
  const QSize toggle = switches_[0].toggle->sizeHint();
  for (std::size_t i = 0; i < switches_.size(); ++i) {
    const int x = inner.left() + static_cast<int>(i % 2) * (column_w + 3 * gap);
    const int top = y + static_cast<int>(i / 2) * (row_h + gap);
    SwitchRow& row = switches_[i];
    const int state_w = U(this, 64);
    // The name takes what the switch, the state word and one gap leave. In a 332 column with an 80
    // wide switch, a 64 wide state and a gap of 12 it gets 176, and the switch starts at 252.
    const int name_w = column_w - toggle.width() - state_w - gap;
    row.name->setGeometry(x, top, name_w, row_h);
    row.state->setGeometry(x + name_w, top, state_w, row_h);
    row.state_off->setGeometry(row.state->geometry());
    row.toggle->setGeometry(x + column_w - toggle.width(), top + (row_h - toggle.height()) / 2,
                            toggle.width(), toggle.height());
  }
  y += 2 * row_h + 2 * gap;
  if (lobby) {
    const int part_h = 3 * row_h + 2 * gap;
    lobby_part_->setGeometry(inner.left(), y, inner.width(), part_h);
    const int half = (inner.width() - gap) / 2;
    // The buttons are children of lobby_part_, so their coordinates start at its corner and not at
    // the card's.
    account_->setGeometry(0, 0, half, row_h);
    auth_code_->setGeometry(half + gap, 0, half, row_h);
    policy_->setGeometry(0, row_h + gap, half, row_h);
    terms_->setGeometry(half + gap, row_h + gap, half, row_h);
    delete_->setGeometry((inner.width() - half) / 2, 2 * (row_h + gap), half, row_h);
    y += part_h + gap;
  }
  const int footer_h = U(this, kFooterHeight);
  // Sits at the bottom of the card's inner area, but moves down when the content reaches further,
  // so on a short card it runs past the margin before it overlaps the rows.
  const int footer_y = std::max(y, inner.bottom() - footer_h);
  version_->setGeometry(inner.left(), footer_y, inner.width() / 2, footer_h);
  player_id_->setGeometry(inner.left() + inner.width() / 2, footer_y, inner.width() / 2, footer_h);
  // Reads the card, so it comes after the card has its final geometry. Raising keeps the button
  // above the title, which spans the full inner width.
  kit::ui::PlaceOnCardCorner(*close_, *card_);
  close_->raise();
}

}  // namespace lobby::ui
