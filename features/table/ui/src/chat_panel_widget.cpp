/*
 * Shows the chat over the table: a round open button, and a card with a tab of stickers and a tab
 * of phrases. Taps go to the delegate as intents, and the widget changes its tab or opens only
 * when its own methods are called. Lists are replaced as a whole, so a row's or cell's index is
 * its identity towards the delegate. The send lock is kept here and given to new cells as well.
 * Geometry is computed in one layout pass, run on a resize and on opening or closing, which also
 * decides how much of the window takes touches.
 */
#include "table/ui/chat_panel_widget.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPushButton>
#include <QRegion>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>
#include <QScrollerProperties>
#include <QTimer>
#include <cmath>

#include "kit/ui/look/metrics.h"
#include "kit/ui/look/painting.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/widgets/card.h"
#include "kit/ui/widgets/game_button.h"
#include "kit/ui/widgets/tab_button.h"
#include "kit/ui/widgets/text_label.h"
#include "table/views/chat_emoji.h"

namespace game::ui {

using kit::ui::UnitOf;

// One sticker: its emoji, or a turning spinner while it has none; the uses badge; tinted and
// deaf when it has no uses left or while the send lock is on.
class StickerCell final : public QPushButton {
 public:
  StickerCell(const std::string& key, QWidget* parent)
      : QPushButton(parent), glyph_(QString::fromStdString(views::ChatEmojiGlyph(key))) {
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QString::fromStdString(key));
    // An empty glyph counts as not loaded, and only such a cell gets a timer. The timer is the
    // cell's child and ends with it. At 30 degrees every 80 ms, a full turn takes 12 steps, just
    // under a second.
    if (glyph_.isEmpty()) {
      auto* timer = new QTimer(this);
      connect(timer, &QTimer::timeout, this, [this] {
        angle_ = std::fmod(angle_ + 30.0, 360.0);
        update();
      });
      timer->start(80);
    }
    Apply();
  }
  bool Loaded() const { return !glyph_.isEmpty(); }
  void SetUses(int uses) {
    badge_ = views::StickerBadgeFor(uses);
    Apply();
  }
  void SetLocked(bool locked) {
    locked_ = locked;
    Apply();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const kit::ui::Palette& palette = kit::ui::PaletteOf(this);
    const double unit = UnitOf(this);
    const QRectF face = QRectF(rect()).adjusted(2 * unit, 2 * unit, -2 * unit, -2 * unit);
    p.setPen(Qt::NoPen);
    p.setBrush(palette.surface_sunken);
    p.drawRoundedRect(face, kit::ui::kRadiusS * unit, kit::ui::kRadiusS * unit);
    if (glyph_.isEmpty()) {
      // Loading: a ring with a turning arc.
      const double r = face.height() * 0.22;
      const QRectF ring(face.center() - QPointF(r, r), QSizeF(2 * r, 2 * r));
      p.setPen(QPen(palette.outline, 4 * unit, Qt::SolidLine, Qt::RoundCap));
      p.drawEllipse(ring);
      p.setPen(QPen(palette.accent, 4 * unit, Qt::SolidLine, Qt::RoundCap));
      // Qt counts arc angles in sixteenths of a degree, anticlockwise. The minus makes the spinner
      // turn clockwise, and 90 * 16 is a quarter of the ring.
      p.drawArc(ring, static_cast<int>(-angle_ * 16), 90 * 16);
      // A loading cell stops here, so it shows neither tint nor badge.
      return;
    }
    QFont font("Noto Color Emoji");
    font.setPixelSize(static_cast<int>(face.height() * 0.62));
    p.setFont(font);
    // The opacity fades the glyph alone; it is put back to 1 before the tint and the badge, which
    // are painted at full strength.
    if (Off()) p.setOpacity(0.35);
    p.setPen(palette.text);
    p.drawText(face, Qt::AlignCenter, glyph_);
    p.setOpacity(1.0);
    if (Off()) {
      QColor tint(89, 89, 89, 110);
      p.setPen(Qt::NoPen);
      p.setBrush(tint);
      p.drawRoundedRect(face, kit::ui::kRadiusS * unit, kit::ui::kRadiusS * unit);
    }
    if (badge_.visible) {
      QFont small = kit::ui::LookFont(kit::ui::TextStyle::Caption, unit);
      small.setBold(true);
      p.setFont(small);
      const double h = 24 * unit;
      // Never narrower than high, so a short text gets a round badge and a longer one a pill.
      const double w =
          std::max(h, QFontMetricsF(small).horizontalAdvance(QString::fromStdString(badge_.text)) +
                          12 * unit);
      const QRectF pill(face.right() - w + 4 * unit, face.top() - 4 * unit, w, h);
      p.setPen(Qt::NoPen);
      p.setBrush(palette.badge);
      p.drawRoundedRect(pill, h / 2, h / 2);
      p.setPen(palette.badge_text);
      p.drawText(pill, Qt::AlignCenter, QString::fromStdString(badge_.text));
    }
  }

 private:
  // Two independent reasons to be off: lifting the send lock does not revive a sticker without
  // uses.
  bool Off() const { return badge_.disabled || locked_; }
  void Apply() {
    // A disabled button sends no clicks, so this is what makes the cell deaf. Both setters end
    // here, so they may be called in any order.
    setEnabled(Loaded() && !Off());
    update();
  }

  QString glyph_;
  // Until uses are set, the cell has no badge and counts as usable.
  views::StickerBadge badge_{false, {}, false};
  bool locked_ = false;
  double angle_ = 0.0;
};

namespace {

// The round open-chat button over the table: a speech bubble, greyed while the chat is off.
class OpenChatButton final : public QPushButton {
 public:
  explicit OpenChatButton(QWidget* parent) : QPushButton(parent) {
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName("Chat");
  }
  void SetActive(bool active) {
    active_ = active;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const kit::ui::Palette& palette = kit::ui::PaletteOf(this);
    const double unit = UnitOf(this);
    const QRectF r = QRectF(rect()).adjusted(3 * unit, 3 * unit, -3 * unit, -3 * unit);
    const kit::ui::ButtonColours& colours = active_ ? palette.green : palette.white;
    p.setPen(Qt::NoPen);
    p.setBrush(colours.lip);
    // The lip is the same circle 3 units lower, showing as an edge under the face. The inset of 3
    // units above leaves exactly that room inside the widget.
    p.drawEllipse(r.translated(0, 3 * unit));
    p.setBrush(colours.face);
    p.drawEllipse(r);
    // A speech bubble with three dots.
    const QRectF bubble(r.center().x() - r.width() * 0.26, r.center().y() - r.height() * 0.2,
                        r.width() * 0.52, r.height() * 0.36);
    const QColor ink = active_ ? QColor(Qt::white) : palette.text_muted;
    p.setBrush(ink);
    p.drawRoundedRect(bubble, bubble.height() / 2, bubble.height() / 2);
    QPolygonF tail;
    // The tail's base starts one pixel inside the bubble, so that no seam shows between the two
    // shapes.
    tail << QPointF(bubble.left() + bubble.width() * 0.25, bubble.bottom() - 1)
         << QPointF(bubble.left() + bubble.width() * 0.18, bubble.bottom() + bubble.height() * 0.45)
         << QPointF(bubble.left() + bubble.width() * 0.5, bubble.bottom() - 1);
    p.drawPolygon(tail);
    // While the chat is active, the dots take the colour of the button's face and look like holes
    // in the bubble.
    p.setBrush(active_ ? colours.face : palette.surface);
    const double dot = bubble.height() * 0.16;
    for (int i = -1; i <= 1; ++i) {
      p.drawEllipse(QPointF(bubble.center().x() + i * bubble.width() * 0.24, bubble.center().y()),
                    dot, dot);
    }
  }

 private:
  bool active_ = true;
};

// A phrase row: the white kit button with the phrase's text.
QPushButton* MakePhraseRow(const QString& text, QWidget* parent) {
  auto* row = new kit::ui::GameButton(kit::ui::ButtonKind::White, text, parent);
  row->setAccessibleName(text);
  return row;
}

void SetAlpha(QWidget* widget, double alpha) {
  auto* effect = qobject_cast<QGraphicsOpacityEffect*>(widget->graphicsEffect());
  if (alpha >= 1.0) {
    // At full opacity the effect is removed, not set to 1, since a widget with an effect is drawn
    // through an extra off-screen step. The widget owns its effect, and setting null deletes it.
    if (effect) widget->setGraphicsEffect(nullptr);
    return;
  }
  if (!effect) {
    effect = new QGraphicsOpacityEffect(widget);
    widget->setGraphicsEffect(effect);
  }
  effect->setOpacity(alpha);
}

// Returns the scroll area and hands back its inner widget through `content`; the rows and cells
// become children of that widget.
QScrollArea* MakeScroll(QWidget* parent, QWidget*& content) {
  auto* scroll = new QScrollArea(parent);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The content keeps the size it is given, so the layout methods have to resize it whenever the
  // list changes, or the scroll range would be wrong.
  scroll->setWidgetResizable(false);
  scroll->setAttribute(Qt::WA_TranslucentBackground);
  scroll->setStyleSheet("QScrollArea, QScrollArea > QWidget { background: transparent; }");
  scroll->viewport()->setAutoFillBackground(false);
  // The bars are hidden, so a finger (or a held mouse button) drags the list: a phone has no
  // wheel, and the cut-off last row is the only hint that more follows.
  // Presses reach the rows at once, so a tap stays a tap.
  QScroller::grabGesture(scroll->viewport(), QScroller::LeftMouseButtonGesture);
  // This is a copy of the properties, so the changed metric has no effect until it is set on the
  // scroller again.
  QScrollerProperties properties = QScroller::scroller(scroll->viewport())->scrollerProperties();
  properties.setScrollMetric(QScrollerProperties::MousePressEventDelay, 0.0);
  QScroller::scroller(scroll->viewport())->setScrollerProperties(properties);
  content = new QWidget;
  content->setAttribute(Qt::WA_TranslucentBackground);
  // The scroll area takes ownership of the content, which was created without a parent.
  scroll->setWidget(content);
  return scroll;
}

}  // namespace

ChatPanelWidget::ChatPanelWidget(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TranslucentBackground);
  // A transparent button behind the card, as large as the window: while the panel is open, a tap
  // beside the card lands here and asks to close it.
  catcher_ = new QPushButton(this);
  catcher_->setFlat(true);
  catcher_->setStyleSheet("background: transparent; border: none;");
  catcher_->setFocusPolicy(Qt::NoFocus);
  catcher_->hide();
  connect(catcher_, &QPushButton::clicked, this, [this] {
    if (delegate_) delegate_->OnCloseClicked();
  });

  card_ = new kit::ui::Card(this);
  stickers_tab_ = new kit::ui::TabButton({}, card_);
  phrases_tab_ = new kit::ui::TabButton({}, card_);
  // A tab only reports the choice; the page changes when ShowTab is called.
  connect(stickers_tab_, &QPushButton::clicked, this, [this] {
    if (delegate_) delegate_->OnTabChosen(views::ChatTab::Stickers);
  });
  connect(phrases_tab_, &QPushButton::clicked, this, [this] {
    if (delegate_) delegate_->OnTabChosen(views::ChatTab::Phrases);
  });
  sticker_scroll_ = MakeScroll(card_, sticker_content_);
  phrase_scroll_ = MakeScroll(card_, phrase_content_);
  empty_ = new kit::ui::TextLabel({}, kit::ui::TextStyle::Body, card_);
  empty_->SetRole(kit::ui::TextRole::Muted);
  empty_->SetAlignment(Qt::AlignCenter);
  card_->hide();

  auto* open = new OpenChatButton(this);
  open_ = open;
  connect(open_, &QPushButton::clicked, this, [this] {
    // The same intent as a tap beside the card, so the delegate gets one event for both opening
    // and closing.
    if (delegate_) delegate_->OnCloseClicked();
  });
  // Has to come last, as it touches both tabs, both lists and the empty notice.
  ShowTab(views::ChatTab::Stickers);
}

QWidget* ChatPanelWidget::StickerAt(std::size_t index) const {
  // Null for an index past the end.
  return index < stickers_.size() ? stickers_[index] : nullptr;
}

QWidget* ChatPanelWidget::PhraseAt(std::size_t index) const {
  return index < phrases_.size() ? phrases_[index] : nullptr;
}

void ChatPanelWidget::ShowTab(views::ChatTab tab) {
  tab_ = tab;
  stickers_tab_->setChecked(tab == views::ChatTab::Stickers);
  phrases_tab_->setChecked(tab == views::ChatTab::Phrases);
  sticker_scroll_->setVisible(tab == views::ChatTab::Stickers);
  // The notice depends on the tab and on the list, so it has to be worked out again when either
  // changes.
  empty_->setVisible(tab == views::ChatTab::Stickers && stickers_.empty());
  phrase_scroll_->setVisible(tab == views::ChatTab::Phrases);
}

void ChatPanelWidget::SetTexts(const views::ChatPanelTexts& texts) {
  stickers_tab_->setText(QString::fromStdString(texts.stickers_tab));
  phrases_tab_->setText(QString::fromStdString(texts.phrases_tab));
  empty_->SetText(QString::fromStdString(texts.no_stickers));
}

void ChatPanelWidget::ShowPhrases(const std::vector<std::string>& texts) {
  // Hidden at once: the deletion waits for the event loop, and the new rows must not show over
  // the old ones meanwhile.
  for (QPushButton* row : phrases_) {
    row->hide();
    row->deleteLater();
  }
  phrases_.clear();
  for (std::size_t i = 0; i < texts.size(); ++i) {
    QPushButton* row = MakePhraseRow(QString::fromStdString(texts[i]), phrase_content_);
    // The row's index is captured by value and stays right because the rows are always replaced
    // together. The lock is checked here too: the rows are not disabled, and ignoring the mouse
    // does not stop a press from the keyboard.
    connect(row, &QPushButton::clicked, this, [this, i] {
      if (delegate_ && allowed_) delegate_->OnPhraseTapped(i);
    });
    // A child added to a parent that is already on screen stays hidden until it is shown.
    row->show();
    phrases_.push_back(row);
  }
  LayoutPhrases();
  SetInteractivity(allowed_, disabled_alpha_);
}

void ChatPanelWidget::ShowStickers(const std::vector<views::ChatStickerCell>& cells) {
  for (StickerCell* cell : stickers_) {
    cell->hide();
    cell->deleteLater();
  }
  stickers_.clear();
  for (std::size_t i = 0; i < cells.size(); ++i) {
    auto* cell = new StickerCell(cells[i].key, sticker_content_);
    connect(cell, &QPushButton::clicked, this, [this, i] {
      if (delegate_ && allowed_) delegate_->OnStickerTapped(i);
    });
    // A new cell starts unlocked, so it has to be given the current lock.
    cell->SetLocked(!allowed_);
    cell->show();
    stickers_.push_back(cell);
  }
  // Called with the unchanged tab to show or hide the empty notice for the new list.
  ShowTab(tab_);
  LayoutStickers();
}

void ChatPanelWidget::SetStickerUses(std::size_t index, int uses) {
  // An index past the end is ignored, so a late count for a list that has since become shorter
  // does no harm.
  if (index < stickers_.size()) stickers_[index]->SetUses(uses);
}

void ChatPanelWidget::SetInteractivity(bool allowed, float disabled_alpha) {
  allowed_ = allowed;
  // Kept so that ShowPhrases can apply the same fade again after replacing the rows.
  disabled_alpha_ = disabled_alpha;
  // The phrases fade together through one effect on their container, while each sticker cell
  // paints its own locked look.
  SetAlpha(phrase_content_, allowed ? 1.0 : disabled_alpha);
  phrase_content_->setAttribute(Qt::WA_TransparentForMouseEvents, !allowed);
  sticker_content_->setAttribute(Qt::WA_TransparentForMouseEvents, !allowed);
  for (StickerCell* cell : stickers_) cell->SetLocked(!allowed);
}

void ChatPanelWidget::ToggleVisibility() {
  visible_ = !visible_;
  card_->setVisible(visible_);
  catcher_->setVisible(visible_);
  // Needed after the flag has changed: the layout sets or clears the mask by it. Without it an
  // opened panel would stay cut down to the open button.
  Layout();
}

void ChatPanelWidget::Hide() {
  // Does nothing when already closed, so it may be called at any time.
  if (visible_) ToggleVisibility();
}

void ChatPanelWidget::SetChatButtonActive(bool active) {
  chat_active_ = active;
  // The cast holds because the constructor stores an OpenChatButton in this pointer.
  static_cast<OpenChatButton*>(open_)->SetActive(active);
}

void ChatPanelWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Layout();
}

void ChatPanelWidget::Layout() {
  const double u = UnitOf(this);
  catcher_->setGeometry(rect());
  // Keeps the catcher under the card and the open button, which would otherwise get no taps.
  catcher_->lower();
  // The open button sits in the bottom right corner, right of the hand's strip and under the
  // boneyard's slots, clear of the corner cut-outs.
  const int button = static_cast<int>(kit::ui::kTouchMin * 1.25 * u);
  const int margin = static_cast<int>(kit::ui::kSpaceXxl * 2 * u);
  open_->setGeometry(width() - margin - button, height() - static_cast<int>(104 * u), button,
                     button);
  // The panel opens beside it, to its left.
  const int card_w = static_cast<int>(560 * u);
  const int card_h = static_cast<int>(440 * u);
  const int card_x = open_->x() - static_cast<int>(kit::ui::kSpaceL * u) - card_w;
  // The card's bottom lines up with the button's, unless that would push its top too near the
  // window's edge. With unit 1 and a height of 720, the button starts at 616 and the card at 176
  // plus the button's height.
  const int card_y =
      std::max(static_cast<int>(kit::ui::kSpaceXxl * u), open_->y() + button - card_h);
  card_->setGeometry(card_x, card_y, card_w, card_h);
  // Closed, the panel covers the window but takes only the open button's taps: the table
  // under it keeps the rest.
  if (visible_) {
    clearMask();
  } else {
    // A mask limits both what is painted and what takes the mouse. It uses the button's geometry,
    // so it must follow the line that places the button.
    setMask(QRegion(open_->geometry()));
  }
  const int pad = static_cast<int>(kit::ui::kSpaceXl * u);
  const int tab_h = static_cast<int>(kit::ui::kTouchMin * u);
  // The two tabs share what is left between the paddings, less one small gap.
  const int tab_w = (card_w - 2 * pad - static_cast<int>(kit::ui::kSpaceS * u)) / 2;
  stickers_tab_->setGeometry(pad, pad, tab_w, tab_h);
  phrases_tab_->setGeometry(card_w - pad - tab_w, pad, tab_w, tab_h);
  const QRect body(pad, pad + tab_h + static_cast<int>(kit::ui::kSpaceL * u), card_w - 2 * pad,
                   card_h - 2 * pad - tab_h - static_cast<int>(kit::ui::kSpaceL * u));
  sticker_scroll_->setGeometry(body);
  phrase_scroll_->setGeometry(body);
  empty_->setGeometry(body);
  // The lists read their width from the scroll areas, so they are laid out after those have been
  // placed.
  LayoutStickers();
  LayoutPhrases();
  open_->raise();
}

void ChatPanelWidget::LayoutStickers() {
  const double u = UnitOf(this);
  // Room above and to the right of each cell for its counter badge, which overhangs the corner.
  const int overhang = static_cast<int>(kit::ui::kSpaceS * u);
  const int width = sticker_scroll_->width();
  const int columns = 5;
  const int gap = static_cast<int>(kit::ui::kSpaceM * u);
  // The overhang and the four gaps are taken off before dividing. A list 500 wide with an overhang
  // of 8 and gaps of 12 gives (500 - 8 - 48) / 5 = 88.
  const int cell = (width - overhang - (columns - 1) * gap) / columns;
  for (std::size_t i = 0; i < stickers_.size(); ++i) {
    // Cells fill row by row: index 7 goes to row 1, column 2.
    const int row = static_cast<int>(i) / columns;
    const int column = static_cast<int>(i) % columns;
    stickers_[i]->setGeometry(column * (cell + gap), overhang + row * (cell + gap), cell, cell);
  }
  // Rounds up so that a partly filled row counts: 11 stickers give (11 + 4) / 5 = 3 rows, and none
  // give 0.
  const int rows = static_cast<int>((stickers_.size() + columns - 1) / columns);
  sticker_content_->resize(width, std::max(1, overhang + rows * (cell + gap)));
}

void ChatPanelWidget::LayoutPhrases() {
  const double u = UnitOf(this);
  const int width = phrase_scroll_->width();
  const int row_h = static_cast<int>(kit::ui::kTouchMin * u);
  const int gap = static_cast<int>(kit::ui::kSpaceS * u);
  for (std::size_t i = 0; i < phrases_.size(); ++i) {
    phrases_[i]->setGeometry(0, static_cast<int>(i) * (row_h + gap), width, row_h);
  }
  // The height covers every row with its gap, so the last one can be scrolled fully into view; the
  // minimum of 1 keeps an empty list from having no height.
  phrase_content_->resize(width, std::max(1, static_cast<int>(phrases_.size()) * (row_h + gap)));
}

}  // namespace game::ui
