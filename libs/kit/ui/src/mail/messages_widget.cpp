/*
 * Lays out the mail screen: a scrolling column of message cards, a notice for an empty mailbox and
 * a back button. AddMessage only adds cards and ShowEmptyMessage only toggles the notice, so the
 * caller keeps the two in step. Positions are set by hand in resizeEvent from the current unit,
 * while the column's layout stacks the cards.
 */
#include "kit/ui/mail/messages_widget.h"

#include <QBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

#include "kit/ui/look/metrics.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/mail/message_item_widget.h"
#include "kit/ui/widgets/card.h"
#include "kit/ui/widgets/game_button.h"
#include "kit/ui/widgets/text_label.h"

namespace kit::ui {
namespace {

// The empty notice's picture: a closed envelope in the accent colour.
class EnvelopeIcon final : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Palette& palette = PaletteOf(this);
    // The height limit keeps the envelope inside a wide, low widget: at 200 by 90 the limit is
    // 120, so it is 108 wide and about 73 high.
    const double w = std::min(width(), height() * 4 / 3) * 0.9;
    const double h = w * 0.68;
    const QRectF body(QPointF((width() - w) / 2, (height() - h) / 2), QSizeF(w, h));
    const double line = std::max(2.0, w * 0.06);
    p.setPen(QPen(palette.accent.darker(120), line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(palette.surface_sunken);
    p.drawRoundedRect(body, w * 0.08, w * 0.08);
    QPainterPath flap;
    // Set in by one line width, so the round ends of the flap stay within the body's outline.
    flap.moveTo(body.topLeft() + QPointF(line, line));
    flap.lineTo(body.center().x(), body.top() + h * 0.58);
    flap.lineTo(body.topRight() + QPointF(-line, line));
    p.setBrush(Qt::NoBrush);
    p.drawPath(flap);
  }
};

// Room the bars keep over and under the screen, in units.
constexpr double kTopBarRoom = 104;
constexpr double kBottomBarRoom = 118;

}  // namespace

MessagesWidget::MessagesWidget(engine::TweenManager& tweens, const MessagesTexts& texts,
                               std::function<void()> on_back, mail::MessageItemSettings settings)
    : tweens_(tweens), settings_(settings) {
  scroll_ = new QScrollArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The scroll area stretches box_ to its viewport, so the cards follow the column's width.
  scroll_->setWidgetResizable(true);
  // Only the cards paint: the lobby's background shows between them.
  scroll_->setStyleSheet(
      "QScrollArea, QScrollArea > QWidget, QWidget#MessagesBox { background: transparent; }");
  scroll_->viewport()->setAutoFillBackground(false);
  box_ = new QWidget;
  box_->setObjectName("MessagesBox");
  box_->setAutoFillBackground(false);
  column_ = new QVBoxLayout(box_);
  column_->setContentsMargins(0, 0, 0, 0);
  // This stretch takes the spare height and keeps the cards packed at the top. It must stay the
  // last item, because AddMessage counts on it.
  column_->addStretch(1);
  // The scroll area takes ownership of box_, which was created without a parent.
  scroll_->setWidget(box_);

  auto* empty = new Card(this);
  empty->setObjectName("EmptyMessage");
  icon_ = new EnvelopeIcon(empty);
  empty_title_ = new TextLabel(texts.empty_title, TextStyle::Title, empty);
  empty_title_->setObjectName("EmptyTitle");
  empty_title_->SetAlignment(Qt::AlignCenter);
  empty_text_ = new TextLabel(texts.empty_text, TextStyle::Body, empty);
  empty_text_->setObjectName("EmptyText");
  empty_text_->SetAlignment(Qt::AlignCenter);
  empty_text_->SetWordWrap(true);
  empty_text_->SetRole(TextRole::Muted);
  // Must point to a Card: resizeEvent casts it back without a check to read its margins.
  empty_ = empty;
  empty_->hide();

  back_ = new GameButton(ButtonKind::White, QString::fromUtf8("\u2190"), this);
  back_->setObjectName("MailBack");
  // The button shows only an arrow glyph, so screen readers need a name in words.
  back_->setAccessibleName(texts.back);
  connect(back_, &QPushButton::clicked, this, [on_back = std::move(on_back)] {
    // An empty callback is allowed and makes the click do nothing.
    if (on_back) on_back();
  });
}

void MessagesWidget::ShowEmptyMessage(bool show) {
  empty_->setVisible(show);
}

bool MessagesWidget::EmptyMessageShown() const {
  // Relative to this screen, so it tells the notice's own state even while the screen is hidden.
  return empty_->isVisibleTo(this);
}

MessageItemWidget& MessagesWidget::AddMessage() {
  // The card belongs to box_, so the returned reference is valid only as long as that card lives.
  auto* card = new MessageItemWidget(tweens_, settings_, box_);
  // The last index is the stretch's: with two cards the count is 3, so the new card goes in at 2,
  // under the others and above the stretch.
  column_->insertWidget(column_->count() - 1, card);
  return *card;
}

void MessagesWidget::resizeEvent(QResizeEvent*) {
  const double unit = UnitOf(this);
  // A readable column in the middle, clear of the bars and of the phones' cut-outs.
  const int column_w =
      std::min(width() - static_cast<int>(2 * 96 * unit), static_cast<int>(860 * unit));
  const int top = static_cast<int>(kTopBarRoom * unit);
  const int bottom = static_cast<int>(kBottomBarRoom * unit);
  // For a 1280 by 720 screen at unit 1, the column is 860 wide at x 210, and starts at 104 with a
  // height of 498.
  scroll_->setGeometry((width() - column_w) / 2, top, column_w,
                       std::max(0, height() - top - bottom));
  column_->setSpacing(static_cast<int>(kSpaceS * unit));
  // In the top bar's strip at the left, where the balances leave room, clear of the cut-outs.
  back_->setGeometry(static_cast<int>(28 * unit), static_cast<int>(12 * unit),
                     static_cast<int>(76 * unit), static_cast<int>(64 * unit));

  // The notice: the envelope over the heading and the wrapped subtitle, each line whole; the
  // card grows when a language's texts need more room than its usual height.
  const QMargins margins = static_cast<Card*>(empty_)->ContentMargins();
  const int notice_w = static_cast<int>(560 * unit);
  const int inner_w = notice_w - margins.left() - margins.right();
  const int gap = static_cast<int>(kSpaceM * unit);
  const int title_h = empty_title_->sizeHint().height();
  // The subtitle's height depends on where it wraps, so it is measured at the width it is given
  // below.
  const int text_h = empty_text_->heightForWidth(inner_w);
  const int texts_h = title_h + static_cast<int>(kSpaceXs * unit) + text_h;
  const int min_icon_h = static_cast<int>(96 * unit);
  const int notice_h = std::max(static_cast<int>(320 * unit),
                                margins.top() + min_icon_h + gap + texts_h + margins.bottom());
  // Centred between the bars, not on the whole screen: at 720 high and unit 1, a notice of 320
  // starts at 104 + 89 = 193.
  empty_->setGeometry((width() - notice_w) / 2, top + (height() - top - bottom - notice_h) / 2,
                      notice_w, notice_h);
  // The envelope takes what the texts leave. As notice_h is at least the sum of the parts, this is
  // never less than min_icon_h.
  const int icon_h = notice_h - margins.top() - margins.bottom() - gap - texts_h;
  icon_->setGeometry(margins.left(), margins.top(), inner_w, icon_h);
  empty_title_->setGeometry(margins.left(), margins.top() + icon_h + gap, inner_w, title_h);
  // Placed from the bottom up; the small gap counted in texts_h then falls between the title and
  // this text.
  empty_text_->setGeometry(margins.left(), notice_h - margins.bottom() - text_h, inner_w, text_h);
}

}  // namespace kit::ui
