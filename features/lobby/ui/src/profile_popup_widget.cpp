/*
 * Shows a player's profile in a card over a dimmed screen: avatar and frame, name, level,
 * experience bar and two panels of statistics. The setters write straight into child widgets made
 * once by the constructor, so they may come in any order and the popup keeps no copy of the data.
 * Presses on the close button and outside the card both go to the delegate, which decides what
 * happens; the popup does not hide itself. Relayout places the children by hand on each resize.
 */
#include "lobby/ui/profile_popup_widget.h"

#include <QPainter>
#include <algorithm>

#include "experience_bar.h"
#include "kit/ui/avatar_frames/avatar_frame_view.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/widgets/avatar_view.h"
#include "kit/ui/widgets/card.h"
#include "kit/ui/widgets/close_button.h"
#include "kit/ui/widgets/hit_area.h"
#include "kit/ui/widgets/text_label.h"
#include "lobby_units.h"

namespace lobby::ui {
namespace {

using kit::ui::TextLabel;
using kit::ui::TextStyle;

// fromStdString reads the bytes as UTF-8, so the texts must arrive in that encoding.
QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

// The frame a player without one gets: a plain ring where a frame's band would be.
class PlainRing final : public QWidget {
 public:
  explicit PlainRing(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(width(), height());
    p.setPen(QPen(kit::ui::PaletteOf(this).outline, side * 0.05));
    p.setBrush(Qt::NoBrush);
    // The radius is 0.40 of the side and the pen 0.05 wide, so in a box of 200 the ring covers
    // radii 75 to 85. The avatar, at 0.72 of the box, has a radius of 72 and stays clear of it.
    p.drawEllipse(QRectF(rect()).center(), side * 0.40, side * 0.40);
  }
};

// The card's largest size: Relayout takes less when the popup has no room for it.
constexpr int kCardWidth = 760;
constexpr int kCardHeight = 470;
constexpr int kAvatarBox = 200;

}  // namespace

ProfilePopupWidget::ProfilePopupWidget(engine::TweenManager& tweens, QWidget* parent)
    : ProfilePopupWidget(parent) {
  kit::ProgressBarLook look;
  look.auto_enable = false;
  refill_ = std::make_unique<kit::ProgressBar>(tweens, *bar_, 1.0, look);
}

// Members are destroyed before the QWidget base deletes the children, so refill_ goes while the
// bar it drives is still alive.
ProfilePopupWidget::~ProfilePopupWidget() = default;

ProfilePopupWidget::ProfilePopupWidget(QWidget* parent) : QWidget(parent) {
  // Made before the card and so stacked beneath it: it spans the whole popup and catches the
  // presses that miss the card.
  outside_ = new kit::ui::HitArea(this);
  outside_->on_clicked = [this] {
    // The delegate may be unset, in which case a press does nothing.
    if (delegate_ != nullptr) delegate_->OnClosePressed();
  };
  card_ = new kit::ui::Card(this);
  title_ = new TextLabel({}, TextStyle::Title, card_);
  title_->SetAlignment(Qt::AlignCenter);
  avatar_ = new kit::ui::AvatarView(card_);
  avatar_->setAttribute(Qt::WA_TransparentForMouseEvents);
  default_frame_ = new PlainRing(card_);
  frame_ = new kit::ui::AvatarFrameView(card_);
  name_ = new TextLabel({}, TextStyle::Label, card_);
  name_->SetWordWrap(true);  // a long name takes two lines
  level_ = new TextLabel({}, TextStyle::Label, card_);
  level_->SetRole(kit::ui::TextRole::Accent);
  bar_ = new ExperienceBar(card_);
  progress_text_ = new TextLabel({}, TextStyle::Caption, card_);
  progress_text_->SetRole(kit::ui::TextRole::Muted);
  progress_text_->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
  for (Block& block : blocks_) {
    block.panel = new kit::ui::Panel(card_);
    block.heading = new TextLabel({}, TextStyle::Label, block.panel);
    block.heading->SetAlignment(Qt::AlignCenter);
    // The index fixes the meaning: 0 games, 1 wins, 2 win rate. SetTexts and SetStatistics both
    // rely on it to keep each figure under its own caption.
    for (std::size_t i = 0; i < 3; ++i) {
      block.captions[i] = new TextLabel({}, TextStyle::Caption, block.panel);
      block.captions[i]->SetRole(kit::ui::TextRole::Muted);
      block.captions[i]->SetAlignment(Qt::AlignCenter);
      block.figures[i] = new TextLabel({}, TextStyle::Heading, block.panel);
      block.figures[i]->SetAlignment(Qt::AlignCenter);
    }
  }
  close_ = new kit::ui::CloseButton(card_);
  close_->setObjectName("ProfileClose");
  connect(close_, &QPushButton::clicked, this, [this] {
    if (delegate_ != nullptr) delegate_->OnClosePressed();
  });
  // Begins with the plain ring, so a player whose frame is never set still has one.
  SetAvatarFrame(nullptr);
}

void ProfilePopupWidget::SetTexts(const views::ProfileTexts& texts) {
  title_->SetText(Q(texts.title));
  // Block 0 is quick games and block 1 tournaments. SetStatistics picks the block by the enum's
  // number, so the enum must keep this order.
  blocks_[0].heading->SetText(Q(texts.quick_games));
  blocks_[1].heading->SetText(Q(texts.tournaments));
  for (Block& block : blocks_) {
    block.captions[0]->SetText(Q(texts.games));
    block.captions[1]->SetText(Q(texts.wins));
    block.captions[2]->SetText(Q(texts.win_rate));
  }
  close_->setAccessibleName(Q(texts.close));
}

void ProfilePopupWidget::SetPlayerName(const std::string& name) {
  name_->SetText(Q(name));
}

void ProfilePopupWidget::SetLevelText(const std::string& text) {
  level_->SetText(Q(text));
}

void ProfilePopupWidget::SetProgress(double fraction, const std::string& text) {
  // Each new figure fills the bar again from empty.
  if (refill_) {
    // Taken when the popup was built with a tween manager; the other branch sets the bar in one
    // step.
    refill_->SetProgress(fraction, {}, /*animate=*/true, /*reset_previous=*/true);
  } else {
    bar_->SetFraction(fraction);
  }
  progress_text_->SetText(Q(text));
}

void ProfilePopupWidget::SetAvatar(const std::string& url, const std::string& name) {
  avatar_->SetName(Q(name));
  avatar_->Load(url, /*save_persistently=*/true);
}

void ProfilePopupWidget::SetStatistics(views::StatisticsBlock block,
                                       const views::StatisticsTexts& texts) {
  Block& shown = blocks_[static_cast<std::size_t>(block)];
  shown.figures[0]->SetText(Q(texts.games));
  shown.figures[1]->SetText(Q(texts.wins));
  shown.figures[2]->SetText(Q(texts.win_rate));
}

void ProfilePopupWidget::SetAvatarFrame(
    std::shared_ptr<const core::avatar_frames::AvatarFrameSprite> frame) {
  // Tested before the move on the next line, which would leave frame null and show the ring for
  // everybody.
  default_frame_->setVisible(frame == nullptr);
  frame_->SetAvatarFrame(std::move(frame));
}

double ProfilePopupWidget::ProgressFraction() const {
  // Asks the bar itself, not the fraction last passed to SetProgress.
  return bar_->Fraction();
}

const kit::ui::TextLabel& ProfilePopupWidget::Figure(views::StatisticsBlock block,
                                                     int index) const {
  // Neither number is checked: block must name one of the blocks and index must be 0 to 2.
  return *blocks_[static_cast<std::size_t>(block)].figures[static_cast<std::size_t>(index)];
}

QRect ProfilePopupWidget::CardGeometry() const {
  return card_->geometry();
}

// Alpha 150 of 255 covers the screen with about 59 percent black. Children are painted after their
// parent, so the card is not darkened.
void ProfilePopupWidget::paintEvent(QPaintEvent*) {
  // The screen under the popup stays visible, dimmed.
  QPainter(this).fillRect(rect(), QColor(0, 0, 0, 150));
}

void ProfilePopupWidget::resizeEvent(QResizeEvent*) {
  Relayout();
}

void ProfilePopupWidget::Relayout() {
  // Before the popup has a size the sums below would give negative widths.
  if (width() <= 0 || height() <= 0) return;
  outside_->setGeometry(rect());
  const int card_w = std::min(U(this, kCardWidth), width() - U(this, 2 * kit::ui::kSpaceXl));
  const int card_h = std::min(U(this, kCardHeight), height() - U(this, 2 * kit::ui::kSpaceL));
  card_->setGeometry((width() - card_w) / 2, (height() - card_h) / 2, card_w, card_h);
  // The card's children are placed in its own coordinates, so the inner rectangle starts from 0,0
  // and not from the card's position.
  const QRect inner = QRect(QPoint(0, 0), card_->size()).marginsRemoved(card_->ContentMargins());
  const int gap = U(this, kit::ui::kSpaceM);
  int y = inner.top();
  title_->setGeometry(inner.left(), y, inner.width(), U(this, 44));
  y += U(this, 44) + gap;
  // The avatar in its frame on the left; the name, level and experience beside it.
  const int box = U(this, kAvatarBox);
  const QRect frame_box(inner.left(), y, box, box);
  frame_->setGeometry(frame_box);
  default_frame_->setGeometry(frame_box);
  const int avatar = static_cast<int>(box * 0.72);
  avatar_->setGeometry(frame_box.center().x() - avatar / 2, frame_box.center().y() - avatar / 2,
                       avatar, avatar);
  // The frame has to lie over the avatar, so that its band covers the picture's edge.
  frame_->raise();
  const int text_x = inner.left() + box + U(this, kit::ui::kSpaceXl);
  const int text_w = inner.right() - text_x;
  name_->setGeometry(text_x, y + U(this, 8), text_w, U(this, 60));
  // The level takes the left half of the row and the progress text the right half, with the bar
  // beneath both.
  level_->setGeometry(text_x, y + U(this, 76), text_w / 2, U(this, 32));
  progress_text_->setGeometry(text_x + text_w / 2, y + U(this, 76), text_w / 2, U(this, 32));
  bar_->setGeometry(text_x, y + U(this, 118), text_w, U(this, 18));
  // The two statistics panels side by side under the avatar and the texts.
  const int panel_y = y + box + gap;
  // The panels get whatever height is left, so a card cut short by a low window takes the loss
  // from them and not from the avatar.
  const int panel_h = inner.bottom() - panel_y;
  const int panel_w = (inner.width() - gap) / 2;
  for (std::size_t b = 0; b < blocks_.size(); ++b) {
    Block& block = blocks_[b];
    // With an inner width of 700 and a gap of 20 each panel is 340 wide, and the second starts 360
    // from the left edge.
    block.panel->setGeometry(inner.left() + static_cast<int>(b) * (panel_w + gap), panel_y, panel_w,
                             panel_h);
    const int pad = U(this, kit::ui::kSpaceS);
    const int heading_h = U(this, 30);
    block.heading->setGeometry(pad, pad, panel_w - 2 * pad, heading_h);
    const int column = (panel_w - 2 * pad) / 3;
    // What remains under the heading is split evenly: a panel 200 high with a heading of 30 and
    // padding of 10 leaves 150, so the captions start at 40, the figures at 115, and both rows are
    // 75 high.
    const int rest = panel_h - heading_h - 2 * pad;
    for (std::size_t i = 0; i < 3; ++i) {
      const int x = pad + static_cast<int>(i) * column;
      block.captions[i]->setGeometry(x, pad + heading_h, column, rest / 2);
      block.figures[i]->setGeometry(x, pad + heading_h + rest / 2, column, rest / 2);
    }
  }
  kit::ui::PlaceOnCardCorner(*close_, *card_);
  // Comes last because raising the frame above put it over the other children of the card, this
  // button included.
  close_->raise();
}

}  // namespace lobby::ui
