/*
 * Builds the lobby's main screen: the profile card, the play and event buttons, and the countdown
 * buttons with their timers. Add registers each button under its MainButton key, and a click on it
 * looks up the delegate for that key. Texts and values arrive through setters, while resizeEvent
 * computes all positions from the widget's size and the current unit. The chest is the exception,
 * because PlaceChest combines its rest place with the lift and stretch that the bounce target
 * writes.
 */
#include "lobby/ui/lobby_main_widget.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QPointer>
#include <cmath>
#include <utility>

#include "experience_bar.h"
#include "kit/ui/look/metrics.h"
#include "kit/ui/widgets/card.h"
#include "kit/ui/widgets/game_button.h"
#include "kit/ui/widgets/text_label.h"
#include "lobby/ui/interactable.h"
#include "lobby_units.h"
#include "profile_avatar_button.h"

namespace lobby::ui {

using kit::ui::ButtonKind;
using kit::ui::GameButton;
using kit::ui::TextLabel;
using kit::ui::TextStyle;
using views::MainButton;

// The chest's bounce: lifts and stretches the chest from its rest place, bottom edge first.
class ChestBounce final : public views::IBounceTarget {
 public:
  // The target is handed out to its caller and may outlive the widget, hence the guarded pointer.
  // It keeps its own copy of y, so LocalY still answers after the widget is gone.
  explicit ChestBounce(LobbyMainWidget* widget) : widget_(widget) {}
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
  level_ = new TextLabel("", TextStyle::Label, profile_);
  level_->SetRole(kit::ui::TextRole::Accent);
  experience_ = new ExperienceBar(profile_);
  experience_text_ = new TextLabel("", TextStyle::Caption, profile_);
  experience_text_->SetRole(kit::ui::TextRole::Muted);
  experience_text_->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Add(MainButton::Profile, avatar_);
  card_press_ = new ProfileCardPressArea(profile_);
  card_press_->setObjectName("ProfileCard");
  // A press on the card goes through the avatar's click(), so it reaches the Profile delegate by
  // the same path. click() does nothing on a disabled button, so disabling Profile blocks the card
  // as well.
  connect(card_press_, &QAbstractButton::clicked, avatar_, &QAbstractButton::click);

  // SetTexts lists its round texts in this same order, and the object names below rely on it too.
  const MainButton round_buttons[] = {MainButton::Friends, MainButton::Mail, MainButton::Settings};
  for (int i = 0; i < 3; ++i) {
    round_buttons_[i] = new GameButton(ButtonKind::White, "", this);
    Add(round_buttons[i], round_buttons_[i]);
  }
  round_buttons_[0]->setObjectName("FriendsButton");
  round_buttons_[2]->setObjectName("SettingsButton");

  play_ = new GameButton(ButtonKind::Green, "", this);
  play_->setObjectName("PlayButton");
  play_->SetLabelStyle(TextStyle::Display);
  play_caption_ = new TextLabel("", TextStyle::Label, this);
  play_caption_->SetAlignment(Qt::AlignCenter);
  play_caption_->SetRole(kit::ui::TextRole::Muted);
  tournament_ = new GameButton(ButtonKind::Red, "", this);
  tournament_->SetIconPath(":/kit/icons/star.svg");
  tournament_->setObjectName("TournamentButton");
  chest_ = new GameButton(ButtonKind::White, "", this);
  chest_->setObjectName("DailyChestButton");
  chest_->SetIconPath(":/kit/icons/chest.svg");
  wheel_ = new GameButton(ButtonKind::White, "", this);
  wheel_->setObjectName("WheelButton");
  wheel_->SetIconPath(":/kit/icons/star.svg");
  Add(MainButton::Duel, play_);
  Add(MainButton::Tournament, tournament_);
  Add(MainButton::DailyChest, chest_);
  Add(MainButton::Roulette, wheel_);

  // The order has to match the values of CountdownItem, because the timer setters cast an item
  // straight to an index.
  const MainButton countdown_buttons[] = {MainButton::FreeRewards, MainButton::DailyMissions,
                                          MainButton::Vip};
  for (int i = 0; i < 3; ++i) {
    countdowns_[i].button = new GameButton(ButtonKind::White, "", this);
    // The timer is a child of this widget, not of the button, so disabling the button does not
    // grey it. It stays hidden until SetTimerEnabled shows it.
    countdowns_[i].timer = new TextLabel("", TextStyle::Caption, this);
    countdowns_[i].timer->SetAlignment(Qt::AlignCenter);
    countdowns_[i].timer->hide();
    Add(countdown_buttons[i], countdowns_[i].button);
  }
  countdowns_[0].button->setObjectName("FreeRewardsButton");
  countdowns_[1].button->setObjectName("DailyMissionsButton");
  countdowns_[2].button->setObjectName("VipButton");
  countdowns_[0].button->SetIconPath(":/kit/icons/coin.svg");
  countdowns_[1].button->SetIconPath(":/kit/icons/pack.svg");
  countdowns_[2].button->SetIconPath(":/kit/icons/star.svg");
}

LobbyMainWidget::~LobbyMainWidget() {
  // The refill tween writes to the experience bar by plain pointer. Child widgets are deleted
  // after this body has run, so the tween has to stop here.
  if (refill_.IsValid()) refill_.Kill();
}

std::unique_ptr<views::IBounceTarget> LobbyMainWidget::ChestBounceTarget() {
  return std::make_unique<ChestBounce>(this);
}

// During a refill this is the share drawn at that moment, not the final one.
double LobbyMainWidget::ProgressShown() const {
  return experience_->Fraction();
}

// Stretching keeps the bottom edge fixed and a positive lift moves it up. With a rest place at y
// 160 and 72 high, bottom() is 231. A lift of 10 at unit 1 and a stretch of 1.25 give a height of
// 90, a bottom of 221 and a top of 132. The 1 is added because QRect's bottom() is the last row
// inside.
void LobbyMainWidget::PlaceChest() {
  const double unit = kit::ui::UnitOf(this);
  const int height = static_cast<int>(std::lround(chest_rest_.height() * chest_stretch_));
  const int bottom = chest_rest_.bottom() - static_cast<int>(std::lround(chest_lift_ * unit));
  chest_->setGeometry(chest_rest_.left(), bottom - height + 1, chest_rest_.width(), height);
}

void LobbyMainWidget::Add(MainButton button, QAbstractButton* widget) {
  buttons_[button] = widget;
  interactables_[button] = InteractableOf(widget);
  connect(widget, &QAbstractButton::clicked, this, [this, button] {
    // The lookup happens at the click, so a delegate may be set or replaced after construction,
    // and a missing or null one is skipped.
    auto it = delegates_.find(button);
    if (it != delegates_.end() && it->second) it->second->OnMainButtonPressed(button);
  });
}

void LobbyMainWidget::SetDelegate(MainButton button, views::IMainDelegate* delegate) {
  delegates_[button] = delegate;
}

// A button that was never added gives null.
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

void LobbyMainWidget::SetTexts(const views::MainTexts& texts) {
  const auto q = [](const std::string& text) { return QString::fromStdString(text); };
  play_->setText(q(texts.play));
  play_caption_->SetText(q(texts.play_caption));
  tournament_->setText(q(texts.tournament));
  chest_->setText(q(texts.daily_chest));
  wheel_->setText(q(texts.wheel));
  const std::string* round[] = {&texts.friends, &texts.mail, &texts.settings};
  for (int i = 0; i < 3; ++i) round_buttons_[i]->setText(q(*round[i]));
  const std::string* countdown[] = {&texts.free_rewards, &texts.missions, &texts.vip};
  for (int i = 0; i < 3; ++i) countdowns_[i].button->setText(q(*countdown[i]));
}

void LobbyMainWidget::SetPlayerName(const std::string& name) {
  // The label may hold a shortened name, so the full one is kept apart and each resize shortens it
  // afresh.
  full_name_ = QString::fromStdString(name);
  name_->SetText(full_name_);
  name_->setToolTip(full_name_);
  // Running the layout again fits the new name. The handler never reads its event, so null is fine
  // here, and with no width yet the name waits for the first resize.
  if (width() > 0) resizeEvent(nullptr);
}

void LobbyMainWidget::SetLevelText(const std::string& text) {
  level_->SetText(QString::fromStdString(text));
}

void LobbyMainWidget::SetProgress(double fraction, bool animate) {
  // The old refill stops in both cases, or its next tick would overwrite a value set at once.
  if (refill_.IsValid()) std::exchange(refill_, {}).Kill();
  if (!animate) {
    experience_->SetFraction(fraction);
    return;
  }
  // The bar refills from empty to the new share, easing out as it arrives.
  ExperienceBar* bar = experience_;
  // The bar clamps each value, so a fraction above 1 simply reaches full before the 0.6 s are
  // over.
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
  // The card's contents are its children, so their positions count from the card's own corner, not
  // the screen's.
  const QRect inner = QRect(QPoint(0, 0), card.size()).marginsRemoved(pad);
  const int avatar = inner.height();
  avatar_->setGeometry(inner.left(), inner.top(), avatar, avatar);
  const int text_x = inner.left() + avatar + U(this, 12);
  const int text_w = inner.right() - text_x;
  // Two text rows share what is left after 14 units for the bar. An inner height of 108 gives rows
  // of 47, and the bar of 12 fits beneath them.
  const int row = (inner.height() - U(this, 14)) / 2;
  name_->setGeometry(text_x, inner.top(), text_w, row);
  level_->setGeometry(text_x, inner.top() + row, text_w / 2, row);
  experience_text_->setGeometry(text_x + text_w / 2, inner.top() + row, text_w / 2, row);
  experience_->setGeometry(text_x, inner.bottom() - U(this, 12), text_w, U(this, 12));
  // The whole card takes presses over its texts; the avatar stays on top with its own.
  card_press_->setGeometry(QRect(QPoint(0, 0), card.size()));
  // The order counts: each raise() goes to the top, so swapping the two would put the card's press
  // area over the avatar.
  card_press_->raise();
  avatar_->raise();
  // A long name ends in an ellipsis rather than running under the card's edge.
  const QFontMetrics metrics(kit::ui::LookFont(TextStyle::Heading, kit::ui::UnitOf(this)));
  name_->SetText(metrics.elidedText(full_name_, Qt::ElideRight, text_w));

  // The round buttons: a column at the right edge under the pills.
  const int side_w = U(this, 170);
  for (int i = 0; i < 3; ++i) {
    // A step of 76 with a height of 62 leaves 14 between the buttons.
    round_buttons_[i]->setGeometry(width() - margin - side_w, U(this, 150) + i * U(this, 76),
                                   side_w, U(this, 62));
  }

  // The play button: the centre of the screen, big.
  const int play_w = U(this, 400);
  const int play_h = U(this, 130);
  const int centre_x = width() / 2;
  // The button sits 20 units above the middle to leave room beneath. At a height of 720 it spans
  // 275 to 405, the caption 411 to 443, and the tournament button starts at 453.
  const int play_y = height() / 2 - play_h / 2 - U(this, 20);
  play_->setGeometry(centre_x - play_w / 2, play_y, play_w, play_h);
  play_caption_->setGeometry(centre_x - play_w / 2, play_y + play_h + U(this, 6), play_w,
                             U(this, 32));
  tournament_->setGeometry(centre_x - U(this, 150), play_y + play_h + U(this, 48), U(this, 300),
                           U(this, 66));

  // The daily chest and the wheel: the left, under the profile.
  chest_rest_ = QRect(margin, U(this, 160), U(this, 230), U(this, 72));
  // Going through PlaceChest keeps the current lift and stretch, so a resize during a bounce does
  // not snap the chest back.
  PlaceChest();
  wheel_->setGeometry(margin, U(this, 246), U(this, 230), U(this, 72));

  // The countdown buttons: a row above the bottom bar, at the left and right of the tournament.
  const int cd_w = U(this, 210);
  // 92 matches the height of the bars widget's bottom strip. In a height of 720 the buttons start
  // at 532 and their timers end at 618, 10 above the strip's top at 628.
  const int cd_y = height() - U(this, 92) - U(this, 96);
  const int xs[] = {margin, margin + cd_w + U(this, 12), width() - margin - cd_w};
  for (int i = 0; i < 3; ++i) {
    countdowns_[i].button->setGeometry(xs[i], cd_y, cd_w, U(this, 62));
    countdowns_[i].timer->setGeometry(xs[i], cd_y + U(this, 62), cd_w, U(this, 24));
  }
}

}  // namespace lobby::ui
