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
    const double w = std::min(width(), height() * 4 / 3) * 0.9;
    const double h = w * 0.68;
    const QRectF body(QPointF((width() - w) / 2, (height() - h) / 2), QSizeF(w, h));
    const double line = std::max(2.0, w * 0.06);
    p.setPen(QPen(palette.accent.darker(120), line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(palette.surface_sunken);
    p.drawRoundedRect(body, w * 0.08, w * 0.08);
    QPainterPath flap;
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

MessagesWidget::MessagesWidget(engine::TweenManager& tweens, mail::MessageItemSettings settings)
    : tweens_(tweens), settings_(settings) {
  scroll_ = new QScrollArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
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
  column_->addStretch(1);
  scroll_->setWidget(box_);

  auto* empty = new Card(this);
  empty->setObjectName("EmptyMessage");
  auto* layout = new QVBoxLayout(empty);
  icon_ = new EnvelopeIcon(empty);
  auto* title = new TextLabel("No messages yet", TextStyle::Title, empty);
  title->SetAlignment(Qt::AlignCenter);
  auto* text =
      new TextLabel("News and gifts from the game will arrive here.", TextStyle::Body, empty);
  text->SetAlignment(Qt::AlignCenter);
  text->SetWordWrap(true);
  text->SetRole(TextRole::Muted);
  layout->addWidget(icon_, 1);
  layout->addWidget(title);
  layout->addWidget(text);
  empty_ = empty;
  empty_->hide();
}

void MessagesWidget::ShowEmptyMessage(bool show) {
  empty_->setVisible(show);
}

bool MessagesWidget::EmptyMessageShown() const {
  return empty_->isVisibleTo(this);
}

MessageItemWidget& MessagesWidget::AddMessage() {
  auto* card = new MessageItemWidget(tweens_, settings_, box_);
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
  scroll_->setGeometry((width() - column_w) / 2, top, column_w,
                       std::max(0, height() - top - bottom));
  column_->setSpacing(static_cast<int>(kSpaceS * unit));

  const QSize notice(static_cast<int>(560 * unit), static_cast<int>(320 * unit));
  icon_->setMinimumHeight(static_cast<int>(96 * unit));
  empty_->setGeometry((width() - notice.width()) / 2,
                      top + (height() - top - bottom - notice.height()) / 2, notice.width(),
                      notice.height());
  empty_->layout()->setContentsMargins(static_cast<Card*>(empty_)->ContentMargins());
}

}  // namespace kit::ui
